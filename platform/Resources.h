#pragma once
// Assets by resource path, without extension. Files come from assets/Resources, with overlay folders in front.
// Templates and materials can also be made in code and registered under a path. A missing asset gives empty, never
// throws.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/Render.h"

namespace tessera {

struct Resources {
    using PrefabBuilder = std::function<void(GameObject& root)>;
    using MaterialResolver = std::function<std::shared_ptr<Material>(std::string_view path)>;

    // Folders searched in order before the built-in one (later calls go in front).
    static void AddOverlay(const std::string& dir);
    static void ClearOverlays();
    static void SetBaseDir(const std::string& dir);
    static const std::string& BaseDir();
    // File on disk for a resource path and one of the extensions, or "" when none exists.
    static std::string Resolve(std::string_view path, const std::vector<std::string>& extensions);

    // Texts are data the game parses whole: one above kMaxTextBytes is refused (problem says so) like a missing one.
    static constexpr size_t kMaxTextBytes = 1 << 20;
    static std::optional<std::string> LoadText(std::string_view path, std::string* problem = nullptr);
    static const GameObject* LoadPrefab(std::string_view path);
    static std::shared_ptr<Material> LoadMaterial(std::string_view path);
    static std::shared_ptr<Texture> LoadTexture(std::string_view path);
    static std::shared_ptr<Texture> LoadSprite(std::string_view path) { return LoadTexture(path); }

    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    static bool HasPrefab(std::string_view path);
    // Resolves material paths that start with prefix (longest prefix wins).
    static void RegisterMaterialResolver(const std::string& prefix, MaterialResolver resolver);
    // Drops cached assets (registrations stay).
    static void ClearCache();
};

}  // namespace tessera
