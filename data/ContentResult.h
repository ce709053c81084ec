// The outcome of loading a content file: success, or one line naming the file and the key at fault.
#pragma once

#include <string>
#include <utility>

class [[nodiscard]] ContentResult {
public:
    static ContentResult success() { return ContentResult(); }
    static ContentResult failure(std::string message) { return ContentResult(std::move(message)); }

    bool ok() const { return m_error.empty(); }
    explicit operator bool() const { return ok(); }
    // Empty on success; otherwise e.g. `Galaxia1.plist: levels[3]: missing key "stats"`.
    const std::string& error() const { return m_error; }

private:
    ContentResult() = default;
    explicit ContentResult(std::string message) : m_error(std::move(message)) {
        if (m_error.empty()) {
            m_error = "content error";
        }
    }

    std::string m_error;
};
