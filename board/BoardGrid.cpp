#include "board/BoardGrid.h"

#include <algorithm>

namespace tessera {

void BoardGrid::Allocate() {
    index_.assign(size_t(kX) * kY * kZ, 0);
    face_.assign(size_t(kX) * kY * kZ, 0);
}

void BoardGrid::ClearIndices() {
    std::fill(index_.begin(), index_.end(), -1);
}

}  // namespace tessera
