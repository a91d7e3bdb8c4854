// frmGFX1: the hidden form that holds the back buffer and the seven sprite lists.
#pragma once

#include "platform/back_buffer.h"
#include "platform/image_list.h"

struct SpriteStore {
    platform::BackBuffer buffer;
    platform::ImageList misc;  // status-bar labels and the spare-ship icon, 32 x 16
    platform::ImageList enemy1f;  // enemy in flight, rolling, 16 x 16
    platform::ImageList enemy1;  // enemy breaking up, 16 x 16
    platform::ImageList Explosion1;  // asteroid burst, 16 x 16
    platform::ImageList asteroid2;  // the tumbling rock, 16 x 16
    platform::ImageList weapon1;  // shots, 8 x 8
    platform::ImageList ship1;  // the player's ship, rolling and breaking up, 32 x 32
};

// Loaded on first use, like a form: the lists come from the pictures built into the program.
SpriteStore& frmGFX1();

// Where the engine's sprites go: the store's back buffer (BackBufferCanvas), or in the tests a
// recorder of which image went where that passes each draw on to it.
class SpriteCanvas {
public:
    virtual ~SpriteCanvas() = default;
    // The transparent draw of image n (from 1) of list at (x, y).
    virtual void DrawSprite(const platform::ImageList& list, int n, int x, int y) = 0;
};
SpriteCanvas& BackBufferCanvas();
// Set by whoever drives the engine before its first frame; unset, DrawSprite aborts.
void SetSpriteCanvas(SpriteCanvas* canvas);

// Image n (from 1) of list at (x, y), onto the canvas.
void DrawSprite(const platform::ImageList& list, int n, int x, int y);
