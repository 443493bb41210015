/*
 * Passes the five anchor references through the clone map when a palette is copied.
 */
#include "game/painting/Palette.h"

void Palette::RemapReferences(const engine::CloneMap& map) {
    RedPoint = map.Remap(RedPoint);
    BluePoint = map.Remap(BluePoint);
    GreenPoint = map.Remap(GreenPoint);
    YellowPoint = map.Remap(YellowPoint);
    WhitePoint = map.Remap(WhitePoint);
}
