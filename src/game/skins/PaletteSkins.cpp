#include "game/skins/PaletteSkins.h"

#include "engine/core/GameObject.h"
#include "game/painting/Palette.h"
#include "game/scene/Playfield.h"

const std::vector<PaletteSkinDef>& PaletteSkins() {
    // Each layout matches the wells drawn in its art. A straight drag between any two inks passes
    // far enough from the other three that it mixes only the two (checked for every skin by the
    // tests); the first one is the board's classic layout, the mixing lesson's red and white facing
    // each other across the middle.
    static const std::vector<PaletteSkinDef> skins = {
        {"palette_oval", "Oval", {-0.833f, -4.263f}, {1.513f, -6.150f}, {1.649f, -3.872f}, {-0.918f, -5.674f},
         {3.103f, -5.037f}},
        {"palette_franzen", "Franzen", {-1.445f, -4.365f}, {0.850f, -3.728f}, {2.465f, -4.747f}, {1.700f, -6.235f},
         {-0.595f, -5.980f}},
        {"palette_oblong", "Oblong", {0.000f, -3.829f}, {-2.270f, -4.841f}, {-1.403f, -6.490f}, {1.403f, -6.490f},
         {2.270f, -4.841f}},
        {"palette_white", "White", {1.275f, -4.212f}, {-1.275f, -4.212f}, {-2.066f, -5.835f}, {0.000f, -6.830f},
         {2.066f, -5.835f}},
        {"palette_black", "Black", {-0.170f, -3.795f}, {-1.777f, -5.122f}, {-0.689f, -6.753f}, {1.581f, -6.439f},
         {1.904f, -4.603f}},
        {"palette_silver", "Silver", {-1.062f, -4.034f}, {-1.819f, -5.725f}, {0.170f, -6.779f}, {2.159f, -5.725f},
         {1.403f, -4.034f}},
        {"palette_dish", "Dish", {0.000f, -3.770f}, {-1.454f, -4.824f}, {-0.901f, -6.541f}, {0.901f, -6.541f},
         {1.454f, -4.824f}},
        {"palette_leaf", "Leaf", {2.049f, -4.875f}, {-0.085f, -3.923f}, {-2.219f, -4.875f}, {-1.403f, -6.413f},
         {1.233f, -6.413f}},
        {"palette_shellfish", "Shellfish", {0.000f, -3.982f}, {-1.624f, -5.011f}, {-1.003f, -6.677f},
         {1.003f, -6.677f}, {1.624f, -5.011f}},
        {"palette_paws", "Paws", {-1.785f, -5.470f}, {-0.850f, -4.025f}, {0.850f, -4.025f}, {1.785f, -5.470f},
         {0.000f, -6.702f}},
    };
    return skins;
}

Palette* BuildPaletteLayout(const PaletteSkinDef& skin, engine::Transform* parent) {
    engine::GameObject* g = engine::GameObject::Create("PaletteSetting_" + skin.skinName, parent);
    auto* p = g->AddComponent<Palette>();
    auto anchor = [g](const char* name, engine::Vector2 at) {
        engine::GameObject* a = engine::GameObject::Create(name, &g->transform());
        a->transform().SetLocalPosition({at.x, playfield::StartHeight, at.y});
        return engine::Ref<engine::GameObject>(a);
    };
    p->RedPoint = anchor("RedPoint", skin.red);
    p->BluePoint = anchor("BluePoint", skin.blue);
    p->YellowPoint = anchor("YellowPoint", skin.yellow);
    p->GreenPoint = anchor("GreenPoint", skin.green);
    p->WhitePoint = anchor("WhitePoint", skin.white);
    return p;
}
