#pragma once
// A set of named sprites loaded as one resource ("Animation/giftbox_idle"): the frames of an
// animation, either separate PNG files listed in the atlas's JSON index or rectangles of one
// sheet PNG. The index, "<name>.json":
//   {"type": "SpriteAtlas", "folder": "Animation/giftbox_idle", "frames": ["idle_00", "idle_01"]}
//     (each frame is "<folder>/<frame>.png"; without "folder" a frame is a full resource name)
//   {"type": "SpriteAtlas", "sheet": "Animation/giftbox_sheet",
//    "sprites": [{"name": "open_00", "rect": [0, 0, 128, 128], "pivot": [0.5, 0.5]}, ...]}
//     (rectangles in pixels from the sheet's top-left corner; pivot optional)
// A sprite's name is its frame name (the last part of its path) or its sheet entry's name.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteAtlas : public Asset {
public:
    /// The sprites in index order.
    const std::vector<const Sprite*>& GetSprites() const { return view_; }
    /// The sprites sorted by name with plain string comparison ("f_10" before "f_2": frames
    /// numbered for playback are zero-padded).
    std::vector<const Sprite*> SortedByName() const;
    const Sprite* GetSprite(std::string_view name) const;
    int SpriteCount() const { return static_cast<int>(view_.size()); }

    /// Takes a sprite into the atlas (the loader, tests).
    void Add(std::unique_ptr<Sprite> sprite);

private:
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::vector<const Sprite*> view_;
};

}  // namespace engine
