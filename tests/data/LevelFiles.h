// Property-list bodies for level-catalogue tests: a catalogue and galaxy files written the way the
// shipped ones are, with just enough in them to show each rule.
#pragma once

#include <string>
#include <vector>

class LevelFiles {
public:
    // <dict> with "galaxies": one entry per file; entries after the first carry "Normal" as difficulty.
    static std::string catalogue(const std::vector<std::string>& files) {
        std::string body = "<dict><key>galaxies</key><array>";
        for (size_t i = 0; i < files.size(); ++i) {
            body += "<dict><key>file</key><string>" + files[i] + "</string>";
            if (i > 0) {
                body += "<key>difficulty</key><string>Normal</string>";
            }
            body += "</dict>";
        }
        return body + "</array></dict>";
    }

    static std::string galaxy(const std::vector<std::string>& levels) {
        std::string body = "<dict><key>levels</key><array>";
        for (const std::string& level : levels) {
            body += level;
        }
        return body + "</array></dict>";
    }

    // A level with the required keys; `extra` goes inside the dictionary (rings, elements...). Without
    // elements given, it holds one marble, the least a level must have.
    static std::string level(int tiritoX, int tiritoY, const std::string& stats,
                             const std::string& estaticos = marble(384, 700, "Rojo"),
                             const std::string& dinamicos = "", const std::string& extra = "") {
        return "<dict><key>estaticos</key><array>" + estaticos + "</array><key>dinamicos</key><array>" +
               dinamicos + "</array><key>tirito</key><dict><key>positionX</key><integer>" +
               std::to_string(tiritoX) + "</integer><key>positionY</key><integer>" + std::to_string(tiritoY) +
               "</integer></dict>" + stats + extra + "</dict>";
    }

    static std::string stats(int shoots, int umbral1, int umbral2, int umbral3) {
        return "<key>stats</key><dict><key>shoots</key><integer>" + std::to_string(shoots) +
               "</integer><key>umbral1</key><integer>" + std::to_string(umbral1) +
               "</integer><key>umbral2</key><integer>" + std::to_string(umbral2) +
               "</integer><key>umbral3</key><integer>" + std::to_string(umbral3) + "</integer></dict>";
    }

    static std::string marble(int x, int y, const std::string& colour) {
        return "<dict><key>type</key><string>marble</string><key>positionX</key><integer>" +
               std::to_string(x) + "</integer><key>positionY</key><integer>" + std::to_string(y) +
               "</integer><key>color</key><string>" + colour + "</string></dict>";
    }

    static std::string wormhole(int enterX, int enterY, int exitX, int exitY) {
        return "<dict><key>type</key><string>wormhole</string><key>enterX</key><integer>" +
               std::to_string(enterX) + "</integer><key>enterY</key><integer>" + std::to_string(enterY) +
               "</integer><key>exitX</key><integer>" + std::to_string(exitX) +
               "</integer><key>exitY</key><integer>" + std::to_string(exitY) + "</integer></dict>";
    }

    struct Ring {
        int x, y;
        float scale;
    };
    // The "troyas" key and its list, for a level's `extra`.
    static std::string rings(const std::vector<Ring>& list) {
        std::string body = "<key>troyas</key><array>";
        for (const Ring& ring : list) {
            body += "<dict><key>positionX</key><integer>" + std::to_string(ring.x) +
                    "</integer><key>positionY</key><integer>" + std::to_string(ring.y) +
                    "</integer><key>scale</key><real>" + std::to_string(ring.scale) + "</real></dict>";
        }
        return body + "</array>";
    }

    // `count` plain levels, level i starting its ball at (i, 100 + i).
    static std::vector<std::string> plainLevels(int count) {
        std::vector<std::string> levels;
        for (int i = 0; i < count; ++i) {
            levels.push_back(level(i, 100 + i, stats(5, 1000, 2000, 3000)));
        }
        return levels;
    }
};
