// Buttons, panels, bars, tabs, grid cells and the small widgets of the menus. Pieces that stretch
// keep their corners inside a border of at most a quarter of their size, so they slice cleanly
// into nine parts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "assetgen/Families.h"
#include "assetgen/Look.h"
#include "assetgen/Pictures.h"

namespace assetgen {

using namespace palette;

namespace {

const std::vector<std::pair<std::string, Rgba>>& ButtonColours() {
    static const std::vector<std::pair<std::string, Rgba>> colours = {
        {"green", kGreen}, {"blue", kBlue}, {"orange", kOrange}, {"red", kRed}, {"grey", kGrey}};
    return colours;
}

// A white glyph with a soft navy edge, laid on a coloured button.
Look GlyphLook() { return Look{Rgba::White(), 5, 5, 0, 0, kNavy.WithAlpha(0.55f), 0.12f}; }

// Round, pill and rounded-rectangle buttons in the colours the screens use (everything made here
// is in the browser's download, so a colour no screen shows is not made), plus the close button.
void Buttons(AssetSet& out) {
    const std::vector<std::string> round = {"blue", "orange"};
    const std::vector<std::string> pill = {"green", "blue", "orange", "red", "grey"};
    const std::vector<std::string> rect = {"green", "orange"};
    auto used = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const auto& [name, colour] : ButtonColours()) {
        if (used(round, name)) {
            Canvas c(128, 128);
            Look{colour, 5, 9}.Paint(c, Shape::Circle({64, 64}, 60));
            AddPng(out, "UI/Buttons/button_round_" + name, c);
        }
        if (used(pill, name)) {
            Canvas c(256, 128);
            Look{colour, 5, 10}.Paint(c, Shape::RoundedBox({128, 64}, {124, 56}, 56));
            AddPng(out, "UI/Buttons/button_pill_" + name, c);
        }
        if (used(rect, name)) {
            Canvas c(256, 128);
            Look{colour, 5, 10}.Paint(c, Shape::RoundedBox({128, 64}, {124, 56}, 26));
            AddPng(out, "UI/Buttons/button_rect_" + name, c);
        }
    }

    Canvas close(128, 128);
    Look{kRed, 5, 9}.Paint(close, Shape::Circle({64, 64}, 60));
    GlyphLook().Paint(close, Shape::Capsule({42, 40}, {86, 84}, 11).Union(Shape::Capsule({86, 40}, {42, 84}, 11)));
    AddPng(out, "UI/Buttons/button_close", close);
}

// Dialog and menu panels.
void Panels(AssetSet& out) {
    Canvas panel(256, 256);
    Look{kCream, 7, 12, 0, 0, Rgba::Hex(0xc9935a)}.Paint(panel, Shape::RoundedBox({128, 128}, {124, 124}, 44));
    AddPng(out, "UI/Panels/panel", panel);

    // A dark see-through panel for the HUD: no outline, light edge.
    Canvas dark(256, 256);
    dark.Fill(Shape::RoundedBox({128, 128}, {124, 124}, 44), kNavy.WithAlpha(0.62f), 1.5f);
    dark.Fill(Shape::RoundedBox({128, 128}, {124, 124}, 44).Minus(Shape::RoundedBox({128, 128}, {120, 120}, 40)),
              Rgba::White(0.18f));
    AddPng(out, "UI/Panels/panel_dark", dark);

    // A well sunk into a panel: darker, shaded along its top edge.
    Canvas inner(128, 128);
    Shape well = Shape::RoundedBox({64, 64}, {60, 60}, 24);
    inner.Fill(well, Rgba::Hex(0xe8d3b0), 1.5f);
    inner.Fill(well.Minus(well.Moved({0, 6})), Rgba::Hex(0xc9a77a));
    AddPng(out, "UI/Panels/panel_inner", inner);

    // A ribbon header across the top of a dialog.
    Canvas ribbon(256, 96);
    Look{kRed, 5, 9, 0.3f}.Paint(ribbon, Shape::RoundedBox({128, 48}, {124, 42}, 20));
    AddPng(out, "UI/Panels/ribbon", ribbon);
}

// The progress bar of a run and the bar behind the level strip.
void Bars(AssetSet& out) {
    Shape pill = Shape::RoundedBox({128, 24}, {126, 22}, 22);
    Canvas bg(256, 48);
    bg.Fill(pill, kNavy.WithAlpha(0.85f), 1.5f);
    bg.Fill(pill.Grown(-4).Minus(pill.Grown(-4).Moved({0, 5})), Rgba{0, 0, 0, 0.35f});
    AddPng(out, "UI/Bars/progress_bg", bg);

    Canvas fill(256, 48);
    Look{kGreen, 4, 6, 0.45f}.Paint(fill, pill);
    AddPng(out, "UI/Bars/progress_fill", fill);

    Canvas gold(256, 48);
    Look{kYellow, 4, 6, 0.45f}.Paint(gold, pill);
    AddPng(out, "UI/Bars/progress_fill_gold", gold);
}

// The level strip: levels not reached, passed and the current one (numbers are drawn on top).
void LevelIcons(AssetSet& out) {
    Canvas off(96, 96);
    Look{kGrey, 5, 7, 0.2f}.Paint(off, Shape::Circle({48, 48}, 40));
    AddPng(out, "UI/Level/level_off", off);

    Canvas on(96, 96);
    Look{kGreen, 5, 7}.Paint(on, Shape::Circle({48, 48}, 40));
    AddPng(out, "UI/Level/level_on", on);

    // The current level stands out: bigger, orange, with a glowing white ring.
    Canvas active(96, 96);
    active.Fill(Shape::Circle({48, 48}, 46), Rgba::White(0.55f), 3.0f);
    Look{kOrange, 5, 7}.Paint(active, Shape::Circle({48, 48}, 44));
    AddPng(out, "UI/Level/level_active", active);
}

// Shop tab headers: rounded at the top, square at the bottom where they meet the page.
void Tabs(AssetSet& out) {
    Shape tab = Shape::RoundedBox({128, 60}, {124, 56}, 28).Union(Shape::RoundedBox({128, 96}, {124, 20}, 0));
    Canvas on(256, 116);
    Look{kOrange, 5, 0, 0.35f}.Paint(on, tab);
    AddPng(out, "UI/Tabs/tab_on", on);
    Canvas off(256, 116);
    Look{Rgba::Hex(0x5b6b9a), 5, 0, 0.15f}.Paint(off, tab);
    AddPng(out, "UI/Tabs/tab_off", off);
}

// Shop grid cells: normal and selected (a bright frame around the same cell).
void GridCells(AssetSet& out) {
    Shape cell = Shape::RoundedBox({100, 100}, {88, 88}, 30);
    Canvas normal(200, 200);
    Look{Rgba::Hex(0xd8ecff), 5, 9, 0.25f, 0, Rgba::Hex(0x7aa6d6)}.Paint(normal, cell);
    AddPng(out, "UI/Grid/cell_normal", normal);

    Canvas selected(200, 200);
    selected.Fill(Shape::RoundedBox({100, 100}, {98, 98}, 38), kYellow.WithAlpha(0.6f), 4.0f);
    Look{kYellow, 6, 0, 0.3f}.Paint(selected, Shape::RoundedBox({100, 100}, {94, 94}, 36));
    Look{Rgba::Hex(0xfff8d6), 5, 9, 0.25f, 0, Rgba::Hex(0xe0a100)}.Paint(selected, cell);
    AddPng(out, "UI/Grid/cell_selected", selected);
}

// Pagination dots, the toggle switch, the slider and the notification badge.
void Widgets(AssetSet& out) {
    Canvas dot(32, 32);
    dot.Fill(Shape::Circle({16, 16}, 13), Rgba::White());
    AddPng(out, "UI/Widgets/dot", dot);
    Canvas dotOn(32, 32);
    Look{kYellow, 3, 3, 0.3f}.Paint(dotOn, Shape::Circle({16, 16}, 14));
    AddPng(out, "UI/Widgets/dot_on", dotOn);
    Canvas dotOff(32, 32);
    dotOff.Fill(Shape::Circle({16, 16}, 12), kNavy.WithAlpha(0.45f), 1.5f);
    AddPng(out, "UI/Widgets/dot_off", dotOff);

    Shape track = Shape::RoundedBox({80, 40}, {76, 34}, 34);
    for (bool isOn : {true, false}) {
        Canvas toggle(160, 80);
        Look{isOn ? kGreen : kGrey, 4, 0, 0.0f}.Paint(toggle, track);
        toggle.Fill(track.Grown(-4).Minus(track.Grown(-4).Moved({0, 5})), Rgba{0, 0, 0, 0.18f});
        Look{Rgba::White(), 3, 5, 0, 0, Rgba::Hex(0x8a93a8)}.Paint(toggle,
                                                                   Shape::Circle({isOn ? 116.0f : 44.0f, 40}, 28));
        AddPng(out, isOn ? "UI/Widgets/toggle_on" : "UI/Widgets/toggle_off", toggle);
    }

    Shape thin = Shape::RoundedBox({128, 16}, {124, 12}, 12);
    Canvas sliderTrack(256, 32);
    sliderTrack.Fill(thin, kNavy.WithAlpha(0.8f), 1.5f);
    AddPng(out, "UI/Widgets/slider_track", sliderTrack);
    Canvas sliderFill(256, 32);
    Look{kBlue, 3, 4, 0.4f}.Paint(sliderFill, thin);
    AddPng(out, "UI/Widgets/slider_fill", sliderFill);
    Canvas handle(64, 64);
    Look{Rgba::White(), 4, 5, 0, 0, kBlue}.Paint(handle, Shape::Circle({32, 32}, 28));
    handle.Fill(Shape::Circle({32, 30}, 9), kBlue.WithAlpha(0.85f));
    AddPng(out, "UI/Widgets/slider_handle", handle);

    Canvas badge(48, 48);
    badge.Fill(Shape::Circle({24, 24}, 22), Rgba::White());
    Look{kRed, 3, 4, 0.3f}.Paint(badge, Shape::Circle({24, 24}, 19));
    AddPng(out, "UI/Widgets/badge", badge);
}

// The banner advertisement's place at the bottom of the screen; the engine writes on it.
void BannerStrip(AssetSet& out) {
    Canvas banner(640, 100);
    banner.Fill(Shape::RoundedBox({320, 50}, {320, 50}, 0), Rgba::Hex(0x1d2438));
    banner.Fill(Shape::RoundedBox({320, 50}, {316, 46}, 10).Minus(Shape::RoundedBox({320, 50}, {313, 43}, 8)),
                Rgba::White(0.25f));
    AddPng(out, "UI/banner_ad", banner);

    Canvas white(8, 8);
    white.Fill(Shape::RoundedBox({4, 4}, {8, 8}, 0), Rgba::White());
    AddPng(out, "UI/white", white);
}

}  // namespace

void MakeInterfacePieces(AssetSet& out) {
    Buttons(out);
    Panels(out);
    Bars(out);
    LevelIcons(out);
    Tabs(out);
    GridCells(out);
    Widgets(out);
    BannerStrip(out);
}

}  // namespace assetgen
