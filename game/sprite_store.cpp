/*
 * Loads the seven sprite lists from the built-in pictures the first time frmGFX1 is called, and
 * sends every sprite draw to the store's back buffer, telling the observer first when one is set.
 */
#include "game/sprite_store.h"

#include <string_view>
#include <vector>

#include "resources/pictures.h"

namespace {

platform::ImageList LoadList(std::string_view name) {
    const resources::PictureList pictures = resources::FindPictures(name);
    const std::uint32_t* first = pictures.Image(0);
    // The images of a list are copied as one block of count images starting at image 0; a list
    // without image 0 gives no pixels.
    const std::size_t size = first ? pictures.PixelsPerImage() * static_cast<std::size_t>(pictures.count) : 0;
    std::vector<platform::Pixel> pixels(first, first + size);
    return platform::ImageList(pictures.width, pictures.height, std::move(pixels));
}

SpriteStore LoadSpriteStore() {
    SpriteStore store;
    store.misc = LoadList("misc");
    store.enemy1f = LoadList("enemy1f");
    store.enemy1 = LoadList("enemy1");
    store.Explosion1 = LoadList("Explosion1");
    store.asteroid2 = LoadList("asteroid2");
    store.weapon1 = LoadList("weapon1");
    store.ship1 = LoadList("ship1");
    return store;
}

// Null until SetDrawObserver is called; passing null there stops the reports again.
DrawObserver* observer = nullptr;

}  // namespace

SpriteStore& frmGFX1() {
    static SpriteStore store = LoadSpriteStore();
    return store;
}

void SetDrawObserver(DrawObserver* o) { observer = o; }

void DrawSprite(const platform::ImageList& list, int n, int x, int y) {
    // The observer sees each draw before it reaches the buffer.
    if (observer) observer->OnDraw(list, n, x, y);
    frmGFX1().buffer.Draw(list, n, x, y);
}
