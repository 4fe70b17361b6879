// Loading the pictures and sounds at start-up.
#include "game/Assets.h"

#include "game/CellGeometry.h"
#include "platform/Draw.h"
#include "platform/Sound.h"

namespace {
// Walks AssetTable in order and stores each platform handle through the row's member pointer:
// images first, then sounds, then volumes, which need the handles already stored. The ball's row
// is left to LoadBallPicture.
constexpr int SoundBuffers = 3;

void LoadImageRow(GameState& state, const AssetRow& row) {
    // This row's handle is nullptr and must not reach the member access below; its ten pieces fill
    // ImgBlock instead.
    if (row.kind == AssetBlockPieces) {
        LoadImagePieces(row.path, BlockPictureCount, BlockPictureCount, 1, BlockWidth, BlockHeight,
                        state.ImgBlock, 0);
    } else {
        state.*row.handle = LoadImageFile(row.path, 0);
    }
}
} // namespace

void LoadAssets(GameState& state) {
    for (int i = 0; i < BallPictureRow; ++i) {
        if (AssetTable[i].kind != AssetSound) {
            LoadImageRow(state, AssetTable[i]);
        }
    }
    for (const AssetRow& row : AssetTable) {
        if (row.kind == AssetSound) {
            state.*row.handle = LoadSoundMemBase(row.path, SoundBuffers, -1);
        }
    }
    for (const AssetRow& row : AssetTable) {
        if (row.kind == AssetSound) {
            SetSoundVolume(row.volume, state.*row.handle);
        }
    }
}

void LoadBallPicture(GameState& state) {
    LoadImageRow(state, AssetTable[BallPictureRow]);
}
