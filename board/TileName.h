#pragma once
// The name every tile object carries: "MJ:" shape ":" index ":" face ":" x ":" y ":" z in decimal. Scenes find
// tiles by it, taps report it and the board reads a tap back from it, so it is written and read only here.

#include <string>
#include <string_view>

namespace tessera {

struct TileName {
    int shape = 0;
    int index = 0;  // tile index, from 1 in building order
    int face = 0;   // face code, suit * 16 + rank
    int x = 0, y = 0, z = 0;

    std::string Format() const;
    // Reads the seven ":"-separated parts (more are ignored); false when there are fewer. Numbers are read as the
    // level data's (ParseDecimal): damaged digits give wrong values, never a crash, and callers check the cell.
    static bool Parse(std::string_view name, TileName& out);
    // Objects named this way are tiles (a removed tile is renamed "Deaded" + index).
    static bool IsTile(std::string_view name) { return name.substr(0, 3) == "MJ:"; }
};

}  // namespace tessera
