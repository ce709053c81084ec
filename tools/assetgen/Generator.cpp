/*
 * Renders the selected assets of a registry and writes them under the output folder. `run()`
 * validates the table, makes one job per selected asset, and lets worker threads take jobs from a
 * shared counter, costliest first. Each job calls the make method for its kind, which renders,
 * encodes and writes, and returns an empty string or an error. Jobs keep their own file and byte
 * counts, which `run()` adds up after the threads are joined. The manifest is written only if no
 * job failed.
 */
#include "Generator.h"

#include "audio/Mp3Encoder.h"
#include "core/BitmapFontBuilder.h"
#include "core/ContactSheet.h"
#include "core/PlistWriter.h"
#include "core/SheetPacker.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

namespace assetgen {

namespace {

constexpr const char* kContactFolder = "contact";
constexpr const char* kManifestFile = "manifest.txt";
// Rough costs in seconds on one core, only to start the long jobs first.
constexpr double kMusicCost = 4.0;
constexpr double kSoundCost = 0.1;
constexpr double kFontCost = 0.2;
constexpr double kFrameCost = 0.01;

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Flattens the path so that contact sheets share one folder: "Levels/Bolitas" becomes
// "Levels_Bolitas".
std::string contactName(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '/', '_');
    return out;
}

} // namespace

// The registry is held by reference and must outlive the generator. `m_dir` reads `m_options`, not
// the moved-from parameter, which relies on `m_options` being declared before it.
Generator::Generator(const AssetRegistry& registry, Options options)
    : m_registry(registry), m_options(std::move(options)), m_dir(m_options.out) {}

bool Generator::selected(const std::string& path, const std::string& family) const {
    if (m_options.only.empty()) {
        return true;
    }
    for (const std::string& o : m_options.only) {
        // The added "/" and "." keep a match on whole name parts: "HUD" selects
        // "HUD/ScoreWhiteFont" but not "HUD2/Font", and "Sounds/Pause" selects "Sounds/Pause.mp3".
        if (o == family || o == path || path.rfind(o + "/", 0) == 0 || path.rfind(o + ".", 0) == 0) {
            return true;
        }
    }
    return false;
}

// Counts without a lock because a job is run by one thread only. The count goes up before the
// write, but a failed write makes `run()` return before it adds up the totals.
std::string Generator::writeFile(Job& job, const std::string& relative,
                                 const std::vector<uint8_t>& bytes) const {
    job.bytes += bytes.size();
    job.files += 1;
    return m_dir.write(relative, bytes);
}

std::string Generator::writeContact(Job& job, const std::string& title,
                                    const std::vector<std::pair<std::string, const Canvas*>>& frames) const {
    if (!m_options.contactSheets) {
        return {};
    }
    const std::vector<Canvas> pages = ContactSheet::pages(title, frames);
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string name = std::string(kContactFolder) + "/" + contactName(job.path);
        // Pages are numbered from 1, and only when there are several, so a single page keeps the
        // plain name.
        if (pages.size() > 1) {
            name += "_" + std::to_string(i + 1);
        }
        // Contact sheets are for review, not shipped: they do not count in the asset size.
        if (std::string error = m_dir.write(name + ".png", pages[i].encodePng()); !error.empty()) {
            return error;
        }
    }
    return {};
}

std::string Generator::makeSheet(Job& job, const SheetDef& sheet) const {
    std::vector<Canvas> canvases;
    canvases.reserve(sheet.frames.size());
    // What goes into the atlas: the drawn pictures, or in a trimmed sheet their visible part.
    std::vector<Canvas> trimmed;
    // `canvases`, `cuts`, `sizes` and, in a trimmed sheet, `trimmed` run parallel to
    // `sheet.frames`; index i means the same frame in each, and in the packer's placements as used
    // below.
    std::vector<Canvas::Box> cuts;
    std::vector<SheetPacker::Size> sizes;
    for (const FrameDef& f : sheet.frames) {
        canvases.push_back(f.render());
        const Canvas& drawn = canvases.back();
        // Starts as the whole picture, which is what an untrimmed sheet packs.
        Canvas::Box cut{0, 0, drawn.width(), drawn.height()};
        if (sheet.trimmed) {
            const Canvas::Box visible = drawn.visibleBox();
            // A picture with nothing visible keeps its size: the game still asks for it by name.
            if (visible.width > 0) {
                cut = visible;
            }
            trimmed.push_back(drawn.cropped(cut));
        }
        cuts.push_back(cut);
        sizes.push_back({cut.width, cut.height});
    }
    const std::vector<Canvas>& packedCanvases = sheet.trimmed ? trimmed : canvases;
    const SheetPacker::Result packed = SheetPacker::pack(sizes);
    if (!packed.fits) {
        return "the frames of " + sheet.plistPath() + " do not fit one atlas";
    }
    Canvas atlas(packed.width, packed.height);
    std::vector<PlistWriter::Frame> frames;
    for (size_t i = 0; i < canvases.size(); ++i) {
        const SheetPacker::Placement& p = packed.placements[i];
        const Canvas& picture = packedCanvases[i];
        // The source operator replaces the atlas pixels, alpha included, rather than blending over
        // them, so translucent edges arrive unchanged.
        atlas.paint(picture, p.x, p.y, 1.0, CAIRO_OPERATOR_SOURCE);
        PlistWriter::Frame frame;
        frame.name = sheet.frames[i].name;
        frame.x = p.x;
        frame.y = p.y;
        frame.width = picture.width();
        frame.height = picture.height();
        if (sheet.trimmed) {
            const Canvas::Box& cut = cuts[i];
            frame.originalWidth = canvases[i].width();
            frame.originalHeight = canvases[i].height();
            // The offset runs from the centre of the drawn picture to the centre of the cut, with
            // y pointing up. For a 100 by 80 picture cut at x 10, y 20, size 40 by 30, it is 10 +
            // 20 - 50 = -20 across and 40 - (20 + 15) = 5 up.
            frame.offsetX = cut.x + cut.width / 2.0 - canvases[i].width() / 2.0;
            frame.offsetY = canvases[i].height() / 2.0 - (cut.y + cut.height / 2.0);
        }
        // Judged on the packed picture, so a frame with clear margins can still count as opaque
        // once they are cut away.
        frame.opaque = picture.isOpaque();
        frames.push_back(frame);
    }
    const std::string root = std::string(kPictureFolder) + "/";
    if (auto e = writeFile(job, root + sheet.texture, atlas.encodePng()); !e.empty()) {
        return e;
    }
    const std::string plist =
        PlistWriter::sheet(frames, fileName(sheet.texture), packed.width, packed.height);
    if (auto e = writeFile(job, root + sheet.plistPath(), std::vector<uint8_t>(plist.begin(), plist.end()));
        !e.empty()) {
        return e;
    }
    // Contact sheets show the frames as drawn, not the cuts. The pointers stay valid because
    // `canvases` no longer grows.
    std::vector<std::pair<std::string, const Canvas*>> review;
    for (size_t i = 0; i < canvases.size(); ++i) {
        review.emplace_back(sheet.frames[i].name, &canvases[i]);
    }
    return writeContact(job, sheet.plistPath(), review);
}

std::string Generator::makeImage(Job& job, const ImageDef& image) const {
    const Canvas canvas = image.render();
    if (auto e = writeFile(job, std::string(kPictureFolder) + "/" + image.path, canvas.encodePng());
        !e.empty()) {
        return e;
    }
    return writeContact(job, image.path, {{fileName(image.path), &canvas}});
}

std::string Generator::makeFont(Job& job, const FontDef& font) const {
    const BitmapFontBuilder::Result built =
        BitmapFontBuilder::build(font.style, fileName(font.path) + ".png");
    if (!built.error.empty()) {
        return font.path + ": " + built.error;
    }
    const std::string root = std::string(kPictureFolder) + "/";
    if (auto e = writeFile(job, root + font.path + ".png", built.page.encodePng()); !e.empty()) {
        return e;
    }
    if (auto e = writeFile(job, root + font.path + ".fnt",
                           std::vector<uint8_t>(built.descriptor.begin(), built.descriptor.end()));
        !e.empty()) {
        return e;
    }
    return writeContact(job, font.path + ".fnt", {{fileName(font.path) + ".png", &built.page}});
}

std::string Generator::makeAudio(Job& job, const AudioDef& audio) const {
    const AudioBuffer buffer = audio.render();
    // An empty buffer is an error here, so no silent file is encoded.
    if (buffer.frames() == 0) {
        return audio.path + ": the synthesizer made no samples";
    }
    std::string error;
    const std::vector<uint8_t> mp3 =
        Mp3Encoder::encode(buffer, audio.music ? Mp3Encoder::kMusicKbps : Mp3Encoder::kEffectKbps, error);
    if (!error.empty()) {
        return audio.path + ": " + error;
    }
    return writeFile(job, std::string(kAudioFolder) + "/" + audio.path, mp3);
}

// Covers the whole registry, whatever --only selected, so a partial run still writes the full
// list.
std::string Generator::manifestText(const AssetRegistry& registry) {
    std::ostringstream out;
    out << "# Every file the generator makes (path, root folder) and every sprite frame (name, sheet).\n";
    for (const ManifestEntry& e : registry.manifest()) {
        out << (e.kind == ManifestEntry::Kind::File ? "file" : "frame") << '\t' << e.name << '\t' << e.where
            << '\n';
    }
    return out.str();
}

Generator::Report Generator::run() {
    Report report;
    // Checked before any job runs, so two workers never write the same file and each sheet has at
    // least one frame to pack.
    if (std::string problem = m_registry.validate(); !problem.empty()) {
        report.error = "assetgen: " + problem;
        return report;
    }

    // The work functions hold a reference to this vector and an index, not a pointer to their job,
    // because `push_back` may move the elements. `jobs.size()` is read before the push and so is
    // the index of the new job. The vector must keep its order and outlive the workers.
    std::vector<Job> jobs;
    for (const SheetDef& s : m_registry.sheets()) {
        if (selected(s.path, s.family)) {
            jobs.push_back({s.path, s.family, kFrameCost * s.frames.size(),
                            [this, &s, i = jobs.size(), &jobs] { return makeSheet(jobs[i], s); }});
        }
    }
    for (const ImageDef& im : m_registry.images()) {
        if (selected(im.path, im.family)) {
            jobs.push_back({im.path, im.family, kFrameCost,
                            [this, &im, i = jobs.size(), &jobs] { return makeImage(jobs[i], im); }});
        }
    }
    for (const FontDef& f : m_registry.fonts()) {
        if (selected(f.path, f.family)) {
            jobs.push_back({f.path, f.family, kFontCost,
                            [this, &f, i = jobs.size(), &jobs] { return makeFont(jobs[i], f); }});
        }
    }
    for (const AudioDef& a : m_registry.audio()) {
        if (selected(a.path, a.family)) {
            jobs.push_back({a.path, a.family, a.music ? kMusicCost : kSoundCost,
                            [this, &a, i = jobs.size(), &jobs] { return makeAudio(jobs[i], a); }});
        }
    }
    if (jobs.empty()) {
        report.error = "assetgen: no asset matches --only";
        for (const std::string& o : m_options.only) {
            report.error += " " + o;
        }
        return report;
    }

    // Sorts indices and leaves the jobs in place, since their work functions refer to them by
    // position. A sheet of 50 frames costs 50 * 0.01 = 0.5, so it starts after the music at 4.0
    // and before a font at 0.2. Starting long jobs late could leave one thread busy while the
    // others are idle.
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return jobs[a].cost > jobs[b].cost; });

    std::atomic<size_t> next{0};
    std::mutex errorMutex;
    std::string firstError;
    auto worker = [&] {
        // The atomic increment gives each index to exactly one worker. An error does not stop the
        // loop: the remaining jobs still run, and only the first error recorded is reported.
        for (size_t k = next++; k < order.size(); k = next++) {
            std::string e = jobs[order[k]].work();
            if (!e.empty()) {
                std::lock_guard<std::mutex> lock(errorMutex);
                if (firstError.empty()) {
                    firstError = std::move(e);
                }
            }
        }
    };
    // No more threads than jobs, and at least one, so a setting of 0 runs on a single thread. The
    // calling thread is one of them: 8 allowed and 3 jobs give 3 threads, 2 of them in the pool.
    const int threads = std::max(1, std::min<int>(m_options.jobs, static_cast<int>(jobs.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    // Needs no lock: the joins above have ended all other access.
    if (!firstError.empty()) {
        report.error = "assetgen: " + firstError;
        return report;
    }
    // Written directly, not through `writeFile()`, so the manifest is not in the reported totals.
    if (std::string e = m_dir.write(kManifestFile, manifestText(m_registry)); !e.empty()) {
        report.error = "assetgen: " + e;
        return report;
    }
    for (const Job& j : jobs) {
        report.files += j.files;
        report.bytes += j.bytes;
    }
    return report;
}

} // namespace assetgen
