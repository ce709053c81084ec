/*
 * Forwards session calls to one static service pointer, null until a service is set; the key is
 * read at each start.
 */
#include "host/Analytics.h"

#include "host/HostSettings.h"

namespace host {

AnalyticsService* Analytics::s_service = nullptr;

void Analytics::startSession() {
    if (s_service) {
        s_service->startSession(HostSettings::analyticsKey());
    }
}

void Analytics::endSession() {
    if (s_service) {
        s_service->endSession();
    }
}

void Analytics::setService(AnalyticsService* service) {
    s_service = service;
}

} // namespace host
