#pragma once
// Placeholder looks for what the board clones by resource path: tiles, shape roots, ring effect, fly-in path,
// scenery, and the materials of the tile looks. Names and structure are final; the looks are stand-ins.

#include <memory>
#include <string_view>

namespace tessera {

struct Material;

void RegisterBoardTemplates();
// Material for a "Cells/Materials/<Normal|Mask|Hint>/<picture path>" resource path; null for any other path.
std::shared_ptr<Material> ResolveCellMaterial(std::string_view path);

}  // namespace tessera
