// The desktop's analytics service: sessions are counted on the machine and nothing is sent anywhere.
#pragma once

#include "host/AnalyticsService.h"

class LocalAnalytics : public host::AnalyticsService {
public:
    // With `printsLines`, each session's start and end is a line on standard output (--verbose).
    explicit LocalAnalytics(bool printsLines = false) : m_printsLines(printsLines) {}

    // The key is accepted and dropped: there is no service to give it to, and it is never printed.
    void startSession(const std::string& key) override;
    void endSession() override;

    int getSessionsStarted() const { return m_started; }
    int getSessionsEnded() const { return m_ended; }
    bool isSessionOpen() const { return m_open; }

private:
    int m_started = 0;
    int m_ended = 0;
    bool m_open = false;
    bool m_printsLines;
};
