#include "game/sprite_store.h"

#include <string_view>
#include <vector>

#include "platform/seam.h"
#include "resources/pictures.h"

namespace {

platform::ImageList LoadList(std::string_view name) {
    const resources::PictureList pictures = resources::FindPictures(name);
    const std::uint32_t* first = pictures.Image(0);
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

class BufferCanvas final : public SpriteCanvas {
public:
    void DrawSprite(const platform::ImageList& list, int n, int x, int y) override {
        frmGFX1().buffer.Draw(list, n, x, y);
    }
};

platform::Seam<SpriteCanvas> canvas("the engine's sprite canvas (SetSpriteCanvas)");

}  // namespace

SpriteStore& frmGFX1() {
    static SpriteStore store = LoadSpriteStore();
    return store;
}

SpriteCanvas& BackBufferCanvas() {
    static BufferCanvas buffer;
    return buffer;
}

void SetSpriteCanvas(SpriteCanvas* c) { canvas.Set(c); }

void DrawSprite(const platform::ImageList& list, int n, int x, int y) { canvas->DrawSprite(list, n, x, y); }
