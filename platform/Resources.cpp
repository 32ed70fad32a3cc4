/*
 * Turns resource paths into texts, textures, materials and templates, all held in one Store behind
 * S(). Text and texture loads go through Resolve, which checks the path and then searches the
 * overlays before the base folder. LoadMaterial asks a registered resolver first and falls back to
 * LoadTexture, while LoadPrefab runs a registered builder. Textures, materials and templates are
 * cached by path on first success; texts are read afresh each time, and failures are not
 * remembered, so a later call tries again.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Log.h"

#ifndef TESSERA_RESOURCES_DIR
#define TESSERA_RESOURCES_DIR "assets/Resources"
#endif

namespace tessera {

namespace {
struct Store {
    std::vector<std::string> overlays;  // front first
    std::string base = TESSERA_RESOURCES_DIR;
    // The transparent comparator lets find take a string_view without building a std::string key.
    std::map<std::string, Resources::PrefabBuilder, std::less<>> builders;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> prefabs;
    std::map<std::string, Resources::MaterialResolver, std::less<>> resolvers;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};
// Built on first use, so registrations made during static initialisation find it ready.
Store& S() {
    static Store s;
    return s;
}

// Resource paths are relative names; anything that could leave the folder is refused.
bool SafePath(std::string_view p) {
    if (p.empty() || p[0] == '/' || p[0] == '\\') return false;
    if (p.find('\0') != std::string_view::npos || p.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string_view seg =
            p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole segments are compared: "fx/../x" is refused, while "a..b" passes.
        if (seg == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Leaves width and height at 0 when the file is shorter than 24 bytes or has no PNG signature, as
// with a JPG.
void ReadPngSize(Texture& t) {
    std::ifstream f(t.file, std::ios::binary);
    unsigned char h[24];
    if (!f.read(reinterpret_cast<char*>(h), 24)) return;
    if (h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return;
    // PNG stores the size big-endian, so bytes 0, 0, 1, 0 give 256. The casts keep the shift by 24
    // out of the sign bit of an int.
    t.width = int((unsigned(h[16]) << 24) | (unsigned(h[17]) << 16) | (unsigned(h[18]) << 8) | h[19]);
    t.height = int((unsigned(h[20]) << 24) | (unsigned(h[21]) << 16) | (unsigned(h[22]) << 8) | h[23]);
}
}  // namespace

// Textures and materials already cached keep their old source until ClearCache; LoadText sees the
// new folder at once.
void Resources::AddOverlay(const std::string& dir) {
    S().overlays.insert(S().overlays.begin(), dir);
}
void Resources::ClearOverlays() {
    S().overlays.clear();
}
void Resources::SetBaseDir(const std::string& dir) {
    S().base = dir;
}
const std::string& Resources::BaseDir() {
    return S().base;
}

std::string Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
    if (!SafePath(path)) return {};
    std::error_code ec;
    // Every extension is tried in one folder before the next folder, so an overlay's "a.json" wins
    // over the base folder's "a.txt".
    auto tryDir = [&](const std::string& dir) -> std::string {
        for (const auto& ext : extensions) {
            std::string f = dir + "/" + std::string(path) + ext;
            if (std::filesystem::is_regular_file(f, ec)) return f;
        }
        return {};
    };
    for (const auto& d : S().overlays)
        if (auto f = tryDir(d); !f.empty()) return f;
    return tryDir(S().base);
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string* problem) {
    std::string file = Resolve(path, {".txt", ".bytes", ".json", ""});
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The size first, so that a huge file is never read; a file that grows meanwhile is cut at the limit plus one.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // The extra byte tells a full text from an oversized one: at a limit of 1048576, a 3 MB file
    // fills 1048577 bytes and is refused below. An unknown size gets the same largest buffer.
    std::string text(ec ? kMaxTextBytes + 1 : size_t(std::min<uintmax_t>(size, kMaxTextBytes + 1)), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxTextBytes) {
        std::string why = "larger than " + std::to_string(kMaxTextBytes >> 20) + " MB";
        Log::Line("Resource " + std::string(path) + " refused: " + why);
        if (problem) *problem = why;
        return std::nullopt;
    }
    return text;
}

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    S().builders[path] = std::move(builder);
    // Makes the next LoadPrefab run the new builder. The old template is destroyed here, so
    // pointers to it must no longer be used.
    S().prefabs.erase(path);
}

bool Resources::HasPrefab(std::string_view path) {
    return S().builders.find(path) != S().builders.end();
}

// The cache owns the template; the returned pointer holds until ClearCache or a new RegisterPrefab
// for the same path.
const GameObject* Resources::LoadPrefab(std::string_view path) {
    auto& s = S();
    if (auto it = s.prefabs.find(path); it != s.prefabs.end()) return it->second.get();
    auto b = s.builders.find(path);
    if (b == s.builders.end()) {
        Log::Line("Missing template: " + std::string(path));
        return nullptr;
    }
    // The root is named after the last segment: "fx/Spark" gives "Spark", and a path without a
    // slash is used whole.
    std::string_view leaf = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    auto root = GameObject::CreateTemplate(std::string(leaf));
    b->second(*root);
    GameObject* raw = root.get();
    s.prefabs.emplace(std::string(path), std::move(root));
    return raw;
}

void Resources::RegisterMaterialResolver(const std::string& prefix, MaterialResolver resolver) {
    S().resolvers[prefix] = std::move(resolver);
}

std::shared_ptr<Material> Resources::LoadMaterial(std::string_view path) {
    auto& s = S();
    if (auto it = s.materials.find(path); it != s.materials.end()) return it->second;
    std::shared_ptr<Material> m;
    const MaterialResolver* best = nullptr;
    size_t bestLen = 0;
    // With prefixes "a/" and "a/b/", the path "a/b/c" goes to the second. Starting from length 0
    // with >= lets an empty prefix serve as the catch-all.
    for (auto& [prefix, r] : s.resolvers)
        if (path.substr(0, prefix.size()) == prefix && prefix.size() >= bestLen) {
            best = &r;
            bestLen = prefix.size();
        }
    if (best) m = (*best)(path);
    // Also reached when the chosen resolver returns null; shorter prefixes are not tried then.
    if (!m)
        if (auto tex = LoadTexture(path)) {
            m = std::make_shared<Material>();
            m->texture = tex;
        }
    if (!m) {
        Log::Line("Missing material: " + std::string(path));
        return nullptr;
    }
    if (m->name.empty()) m->name = std::string(path);
    // Callers of one path share this object, so a change made through one pointer shows for all.
    s.materials.emplace(std::string(path), m);
    return m;
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    auto& s = S();
    if (auto it = s.textures.find(path); it != s.textures.end()) return it->second;
    std::string file = Resolve(path, {".png", ".jpg"});
    if (file.empty()) {
        Log::Line("Missing texture: " + std::string(path));
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->path = std::string(path);
    t->file = file;
    ReadPngSize(*t);
    s.textures.emplace(std::string(path), t);
    return t;
}

// Shared pointers already handed out keep their materials and textures alive, but template
// pointers from LoadPrefab end here.
void Resources::ClearCache() {
    S().prefabs.clear();
    S().materials.clear();
    S().textures.clear();
}

}  // namespace tessera
