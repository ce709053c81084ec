/*
 * Turns the argument array into a `CommandLine` in one pass from left to right, stopping at the
 * first mistake and returning its message. Options that take values consume the arguments after
 * them by moving the loop index. The check that there is something to do comes last, once the
 * options have been read.
 */
#include "CommandLine.h"

#include <charconv>
#include <cstring>

namespace assetgen {

namespace {

constexpr int kMaxJobs = 256;

} // namespace

std::string CommandLine::usage() {
    return "usage: assetgen --out DIR [--jobs N] [--only NAME...] [--no-contact] | assetgen --icons DIR";
}

std::string CommandLine::parse(int argc, const char* const* argv, CommandLine& into) {
    into = CommandLine{};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and steps past it, unless it is absent or starts with "--". A
        // single dash is accepted, so "--out -h" names a folder "-h".
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                return false;
            }
            v = argv[++i];
            return true;
        };
        if (arg == "--out") {
            if (!value(into.out)) {
                return "assetgen: --out needs a folder";
            }
        } else if (arg == "--jobs") {
            std::string v;
            int n = 0;
            if (!value(v)) {
                return "assetgen: --jobs needs a number";
            }
            // The whole text must be consumed: "4x" stops at the "x" and is refused, and a number
            // too large for int sets `ec`. Zero is refused too, so `kDefaultJobs` only remains
            // when the option was not given.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > kMaxJobs) {
                return "assetgen: --jobs takes a number from 1 to " + std::to_string(kMaxJobs) + ", not '" +
                       v + "'";
            }
            into.jobs = n;
        } else if (arg == "--only") {
            bool any = false;
            while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
                into.only.emplace_back(argv[++i]);
                any = true;
            }
            if (!any) {
                return "assetgen: --only needs at least one name";
            }
        } else if (arg == "--icons") {
            if (!value(into.icons)) {
                return "assetgen: --icons needs a folder";
            }
        } else if (arg == "--no-contact") {
            into.contactSheets = false;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once, so help works without --out.
            into.help = true;
            return {};
        } else {
            return "assetgen: unknown argument '" + arg + "'; " + usage();
        }
    }
    if (into.out.empty() && into.icons.empty()) {
        return "assetgen: --out is required; " + usage();
    }
    return {};
}

} // namespace assetgen
