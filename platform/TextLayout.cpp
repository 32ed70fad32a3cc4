/*
 * Measures text by reading character widths straight from the font file. The first call that needs
 * a width loads the font through Metrics(), and the result is kept for the rest of the run.
 * TextWidth and FontHasGlyphs decode UTF-8 one code point at a time and look each one up in that
 * table. FitText builds on TextWidth, trying smaller sizes first and cutting the text only at the
 * smallest one. If the font cannot be read, widths are estimated, so fitting still gives an
 * answer.
 */
#include "platform/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

namespace {
// Advance widths by character, read from the font's cmap and hmtx tables.
struct FontMetrics {
    bool ok = false;
    float unitsPerEm = 1000;
    float fallbackAdvance = 1000;
    std::unordered_map<char32_t, uint16_t> advance;
};

// Big-endian number of the given byte count, so bytes 01 02 give 258. Bytes past the end of the
// data read as 0, which lets the table code follow offsets from the file without a bounds check at
// each read.
uint32_t Be(const std::vector<unsigned char>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | (at + size_t(i) < d.size() ? d[at + size_t(i)] : 0);
    return v;
}

// The first font of the fonts folder in name order: the file the window's text renderer picks.
std::string FontFile() {
    namespace fs = std::filesystem;
    // With an error code, a missing folder leaves the list empty instead of throwing.
    std::error_code ec;
    std::vector<std::string> found;
    std::string dir = Resources::BaseDir() + "/Fonts";
    if (fs::is_directory(dir, ec))
        for (auto& e : fs::directory_iterator(dir, ec)) {
            std::string ext = e.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (ext == ".ttf" || ext == ".otf") found.push_back(e.path().string());
        }
    // Directory iteration has no fixed order, so the sort makes the choice repeatable.
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string() : found.front();
}

// Each early return leaves ok false, which switches Advance to its estimate.
FontMetrics Load() {
    FontMetrics m;
    std::string file = FontFile();
    std::ifstream in(file, std::ios::binary);
    // An empty path from FontFile fails to open as well, so a folder without fonts ends up here.
    if (!in) {
        Log::Line("Text: no font to measure with");
        return m;
    }
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, std::pair<size_t, size_t>> tables;
    uint32_t count = Be(d, 4, 2);
    for (uint32_t i = 0; i < count; ++i) {
        size_t rec = 12 + size_t(i) * 16;
        if (rec + 16 > d.size()) break;
        std::string tag(reinterpret_cast<const char*>(&d[rec]), 4);
        tables[tag] = {Be(d, rec + 8, 4), Be(d, rec + 12, 4)};
    }
    for (const char* need : {"head", "hhea", "hmtx", "cmap"})
        if (!tables.count(need) || tables[need].first + tables[need].second > d.size()) {
            Log::Line(std::string("Text: font without a readable ") + need + " table");
            return m;
        }
    // At least 1, because Advance divides by it.
    m.unitsPerEm = float(std::max<uint32_t>(1, Be(d, tables["head"].first + 18, 2)));
    uint32_t metricsCount = Be(d, tables["hhea"].first + 34, 2);
    size_t hmtx = tables["hmtx"].first;
    auto advanceOf = [&](uint32_t glyph) -> uint16_t {
        if (metricsCount == 0) return 0;
        // Glyphs beyond the last full entry share its advance: with 3 entries, glyph 7 uses entry
        // 2, at byte 8 of the table.
        uint32_t g = std::min(glyph, metricsCount - 1);
        return uint16_t(Be(d, hmtx + size_t(g) * 4, 2));
    };
    m.fallbackAdvance = advanceOf(0);

    size_t cmap = tables["cmap"].first;
    uint32_t subtables = Be(d, cmap + 2, 2);
    size_t best = 0;
    int bestRank = 0;
    for (uint32_t i = 0; i < subtables; ++i) {
        size_t rec = cmap + 4 + size_t(i) * 8;
        uint32_t platform = Be(d, rec, 2), encoding = Be(d, rec + 2, 2);
        size_t at = cmap + Be(d, rec + 4, 4);
        uint32_t format = Be(d, at, 2);
        // Format 12 wins because it reaches beyond 16-bit characters. Among equal ranks the first
        // subtable stays, as only a higher rank replaces it.
        int rank = format == 12 && (platform == 3 || platform == 0)                   ? 2
                   : format == 4 && (platform == 3 || platform == 0) && encoding != 0 ? 1
                                                                                      : 0;
        if (rank > bestRank) {
            bestRank = rank;
            best = at;
        }
    }
    if (bestRank == 2) {
        uint32_t groups = Be(d, best + 12, 4);
        for (uint32_t g = 0; g < groups && best + 16 + size_t(g) * 12 + 12 <= d.size(); ++g) {
            size_t at = best + 16 + size_t(g) * 12;
            uint32_t first = Be(d, at, 4), last = Be(d, at + 4, 4), glyph = Be(d, at + 8, 4);
            // The cap of 65536 characters per group keeps a damaged range from filling the map
            // with billions of entries.
            for (uint32_t c = first; c <= last && c - first < 0x10000; ++c)
                m.advance[c] = advanceOf(glyph + (c - first));
        }
    } else if (bestRank == 1) {
        uint32_t segs = Be(d, best + 6, 2) / 2;
        // Four parallel arrays, with a 2-byte pad after the first. For 2 segments they start at
        // 14, 20, 24 and 28 from the subtable.
        size_t ends = best + 14, starts = ends + size_t(segs) * 2 + 2, deltas = starts + size_t(segs) * 2,
               offsets = deltas + size_t(segs) * 2;
        for (uint32_t s = 0; s < segs; ++s) {
            uint32_t end = Be(d, ends + size_t(s) * 2, 2), start = Be(d, starts + size_t(s) * 2, 2);
            uint32_t delta = Be(d, deltas + size_t(s) * 2, 2), rangeOffset = Be(d, offsets + size_t(s) * 2, 2);
            for (uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
                uint32_t glyph;
                if (rangeOffset == 0) {
                    // The delta works modulo 65536, so a negative one is stored wrapped: character
                    // 65 with delta 65507 gives glyph 36.
                    glyph = (c + delta) & 0xFFFF;
                } else {
                    // The range offset counts bytes from its own slot in the offsets array, not
                    // from the start of the subtable.
                    size_t at = offsets + size_t(s) * 2 + rangeOffset + size_t(c - start) * 2;
                    glyph = Be(d, at, 2);
                    if (glyph) glyph = (glyph + delta) & 0xFFFF;
                }
                // Glyph 0 means the font lacks the character. Leaving it out makes FontHasGlyphs
                // report it and Advance use the fallback.
                if (glyph) m.advance[c] = advanceOf(glyph);
            }
        }
    } else {
        Log::Line("Text: font without a Unicode character map");
        return m;
    }
    m.ok = true;
    return m;
}

const FontMetrics& Metrics() {
    static const FontMetrics metrics = Load();
    return metrics;
}

// Next code point of UTF-8 text; malformed bytes read as one replacement character each.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // The caller must ensure i is inside the text. Every path moves i forward, so the callers'
    // loops end.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    // Keeps the lead byte's payload bits: E2 80 A6 starts with 2 and becomes 0x2026, the ellipsis.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((n & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is read again as a
            // possible start.
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (n & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

float Advance(char32_t c, float px) {
    const FontMetrics& m = Metrics();
    if (!m.ok) return px * (c < 0x2E80 ? 0.6f : 1.0f);
    auto it = m.advance.find(c);
    float units = it != m.advance.end() ? float(it->second) : m.fallbackAdvance;
    // Rounded per glyph, so 556 units of 1000 at 20 px count as 11, not 11.12.
    return std::round(units * px / m.unitsPerEm);
}

// Start of the text (whole code points) that fits maxWidth together with the ellipsis.
std::string Ellipsize(const std::string& text, float px, float maxWidth) {
    static const std::string kEllipsis = "…";
    // The ellipsis is counted first; if nothing fits beside it, the result is the ellipsis alone.
    float width = TextWidth(kEllipsis, px);
    size_t i = 0, keep = 0;
    while (i < text.size()) {
        size_t next = i;
        width += Advance(NextCodePoint(text, next), px);
        if (width > maxWidth) break;
        i = keep = next;
    }
    std::string head = text.substr(0, keep);
    while (!head.empty() && head.back() == ' ') head.pop_back();
    return head + kEllipsis;
}
}  // namespace

float TextWidth(std::string_view text, float px) {
    float line = 0, widest = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += Advance(c, px);
    }
    // The last line has no break after it, so it is compared here.
    return std::max(widest, line);
}

bool FontHasGlyphs(std::string_view text, std::u32string* missing) {
    const FontMetrics& m = Metrics();
    bool all = m.ok;
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        if (c == '\n') continue;
        // Without a readable font every character except a line break counts as missing, each
        // listed once.
        if (!m.ok || !m.advance.count(c)) {
            all = false;
            if (missing && missing->find(c) == std::u32string::npos) missing->push_back(c);
        }
    }
    return all;
}

int MinFittedPx(int px) {
    // 28 gives 17, 12 gives 10, and 8 stays 8, since the floor of 10 never raises a size above px.
    return std::min(px, std::max(10, int(std::ceil(float(px) * 0.6f))));
}

FittedText FitText(const std::string& text, int px, float boxWidth, float boxHeight, int minPx) {
    int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    auto fits = [&](int size) {
        return TextWidth(text, float(size)) <= boxWidth && float(size * lines) <= boxHeight + 0.5f;
    };
    // Keeps the lower limit between 1 and px, so the loop below can only shrink the text.
    minPx = std::max(1, std::min(minPx, px));
    if (text.empty() || fits(px)) return {text, px};
    int size = px;
    while (size > minPx && !fits(size)) --size;
    if (fits(size)) return {text, size};
    // Only the width is cut to fit; the number of lines plays no part here.
    return {Ellipsize(text, float(size), boxWidth), size};
}

}  // namespace tessera
