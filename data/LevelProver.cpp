/*
 * Runs the solver as a child process on a temporary level file and turns the lines it prints into
 * a LevelProof. start() writes the file and launches the child; poll() or wait() then passes its
 * lines to hear(), and finish() ends the run and removes the file. m_working marks a run under
 * way, and m_heardVerdict tells finish() whether a verdict was read. Both start() and the
 * destructor go through cancel() first, so a prover has one run at most.
 */
#include "data/LevelProver.h"

#include "data/LevelCode.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string proofFile() {
    // The process id in the name keeps two running programs apart, the counter two proofs within
    // one process.
    static std::atomic<int> counter{0};
    return (std::filesystem::temp_directory_path() /
            ("orvanta-proof-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".plist"))
        .string();
}

std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

LevelProver::LevelProver(Settings settings) : m_settings(std::move(settings)) {}

LevelProver::~LevelProver() {
    cancel();
}

ContentResult LevelProver::start(const LevelDefinition& level) {
    cancel();
    m_proof = LevelProof();
    m_proof.level = LevelProof::identity(level);
    m_progress.clear();
    m_heardVerdict = false;
    m_file = proofFile();
    {
        std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
        out << LevelCode::fileText(level);
        // Flushing brings a write error, such as a full disk, to light here, before the solver
        // reads a cut-off file.
        if (!out.flush()) {
            std::remove(m_file.c_str());
            m_file.clear();
            return ContentResult::failure("the level cannot be written for the solver");
        }
    }
    std::string error;
    if (!m_child.start({m_settings.solver, "--assets", m_settings.assets, "--prove", m_file, "--budget",
                        numberText(m_settings.budgetSeconds), "--trials", std::to_string(m_settings.trials)},
                       error)) {
        // m_working is still false here, so no later cancel() would remove the file.
        std::remove(m_file.c_str());
        m_file.clear();
        m_proof.detail = "the solver cannot be started: " + error;
        return ContentResult::failure(m_proof.detail);
    }
    m_working = true;
    return ContentResult::success();
}

void LevelProver::hear(const std::string& line) {
    std::istringstream words(line);
    std::string head;
    std::string verdict;
    words >> head;
    if (head == "progress") {
        // "progress 40" gives "40"; a bare "progress" gives an empty text, as a start past the end
        // would make substr throw.
        m_progress = line.substr(head.size() + 1 <= line.size() ? head.size() + 1 : line.size());
        return;
    }
    if (head != "proof" || !(words >> verdict)) {
        return;
    }
    m_heardVerdict = true;
    if (verdict == "proven") {
        LevelProof& p = m_proof;
        // "proof proven 3 0.45 100 200 300" reads as 3 launches, a 45 % win rate and the three
        // thresholds. A missing field or a launch count below 1 makes the verdict Failed.
        if (words >> p.shots >> p.winRate >> p.umbral1 >> p.umbral2 >> p.umbral3 && p.shots > 0) {
            p.verdict = LevelProof::Verdict::Proven;
            char text[96];
            std::snprintf(text, sizeof text, "won in %d launches; the player model won %.0f %% of its tries",
                          p.shots, 100.0 * p.winRate);
            p.detail = text;
        } else {
            p.verdict = LevelProof::Verdict::Failed;
            p.detail = "the solver's verdict cannot be read";
        }
    } else if (verdict == "nowin") {
        int allowance = 0;
        words >> allowance;
        m_proof.verdict = LevelProof::Verdict::NoWin;
        m_proof.detail = "no win found within " + std::to_string(allowance) + " launches";
    } else if (verdict == "outoftime") {
        m_proof.verdict = LevelProof::Verdict::OutOfTime;
        m_proof.detail = "no win found before the time for the search ran out";
    } else {
        std::string reason;
        // The rest of the line keeps its leading space, which is why the message has none after
        // its colon.
        std::getline(words, reason);
        m_proof.verdict = LevelProof::Verdict::Failed;
        m_proof.detail = "the solver could not play the level:" + reason;
    }
}

void LevelProver::finish() {
    m_working = false;
    if (!m_heardVerdict) {
        m_proof.verdict = LevelProof::Verdict::Failed;
        m_proof.detail = "the solver stopped without a verdict";
    }
    if (!m_file.empty()) {
        std::remove(m_file.c_str());
        m_file.clear();
    }
}

bool LevelProver::poll() {
    if (!m_working) {
        return false;
    }
    for (const std::string& line : m_child.readLines()) {
        hear(line);
    }
    if (m_child.finished()) {
        finish();
    }
    return m_working;
}

void LevelProver::wait() {
    if (!m_working) {
        return;
    }
    for (const std::string& line : m_child.waitLines()) {
        hear(line);
    }
    finish();
}

// Does nothing when idle, so a finished proof stays. Clearing m_heardVerdict makes finish() mark
// the proof Failed even if a verdict was already read, and the detail is set last because finish()
// writes its own.
void LevelProver::cancel() {
    if (m_working) {
        m_child.stop();
        m_heardVerdict = false;
        finish();
        m_proof.detail = "the proof was given up";
    }
}
