/*
 * Builds the property list for one atlas as text: a dictionary of frames keyed by name, then the
 * metadata naming the texture and its size. Nothing is written to disk here; the caller gets the
 * string.
 */
#include "core/PlistWriter.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

// Looks at each input character once, so the ampersand of an added entity is not escaped again:
// a<b&c becomes a&lt;b&amp;c. Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string PlistWriter::escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string PlistWriter::sheet(const std::vector<Frame>& frames, const std::string& textureFileName,
                               int atlasWidth, int atlasHeight) {
    // Sorts a copy, leaving the caller's order alone. With distinct names the text no longer
    // depends on the order in which frames arrive, so the same frames give the same file.
    std::vector<Frame> sorted = frames;
    std::sort(sorted.begin(), sorted.end(), [](const Frame& a, const Frame& b) { return a.name < b.name; });

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const Frame& f : sorted) {
        // Both original sizes must be positive for a frame to count as trimmed. Otherwise its
        // offsets are written as 0 and its packed size stands in: 40 x 30 with no original is
        // reported as 40 x 30.
        const bool trimmed = f.originalWidth > 0 && f.originalHeight > 0;
        out << "        <key>" << escape(f.name) << "</key>\n        <dict>\n"
            << "            <key>x</key><integer>" << f.x << "</integer>\n"
            << "            <key>y</key><integer>" << f.y << "</integer>\n"
            << "            <key>width</key><integer>" << f.width << "</integer>\n"
            << "            <key>height</key><integer>" << f.height << "</integer>\n"
            << "            <key>offsetX</key><real>" << (trimmed ? f.offsetX : 0.0) << "</real>\n"
            << "            <key>offsetY</key><real>" << (trimmed ? f.offsetY : 0.0) << "</real>\n"
            << "            <key>originalWidth</key><integer>" << (trimmed ? f.originalWidth : f.width)
            << "</integer>\n"
            << "            <key>originalHeight</key><integer>" << (trimmed ? f.originalHeight : f.height)
            << "</integer>\n";
        // The key is left out for other frames rather than written as false, so a reader must take
        // its absence to mean not opaque.
        if (f.opaque) {
            out << "            <key>opaque</key><true/>\n";
        }
        out << "        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key><integer>0</integer>\n"
        << "        <key>textureFileName</key><string>" << escape(textureFileName) << "</string>\n"
        << "        <key>size</key><string>{" << atlasWidth << "," << atlasHeight << "}</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    return out.str();
}

} // namespace assetgen
