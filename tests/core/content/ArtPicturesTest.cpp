// Every picture the shipped data names, and every interface picture the screens use, is a
// readable PNG in data/art/ of its size, with something to see.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/ContentLoader.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kStickerSize = 160;
constexpr int kIconSize = 128;
// A sticker shows at least 32 different pictures across the themes.
constexpr size_t kMinDistinctStickers = 32;
// Share of a picture's pixels that must be fully opaque: a picture is never a faint smudge.
constexpr double kMinOpaqueShare = 0.05;
// Two stickers of a theme whose die-cut silhouettes overlap this much (intersection over
// union) look alike once colour is gone: two round animal faces come to about 0.87. The
// closest shipped pairs (doughnut and cookie, snowman and penguin) are about 0.84 and still
// read apart by their outline; check a new pair on the grey contact sheets.
constexpr double kMaxOutlineOverlap = 0.86;

fs::path ArtDir() { return fs::path(GAME_SOURCE_DIR) / "data" / "art"; }

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    unsigned char alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    double opaqueShare() const {
        size_t opaque = 0;
        for (size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] == 255 ? 1 : 0;
        return static_cast<double>(opaque) / (static_cast<double>(width) * height);
    }
    // Tells pictures apart (FNV-1a over the pixels).
    uint64_t fingerprint() const {
        uint64_t hash = 14695981039346656037ull;
        for (unsigned char byte : rgba) hash = (hash ^ byte) * 1099511628211ull;
        return hash;
    }
};

// The picture of that name, or an empty one (width 0) when it cannot be read.
Picture Load(std::string_view name) {
    const fs::path file = ArtDir() / (std::string(name) + ".png");
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(file.string().c_str(), &width, &height, &channels, 4),
                                                            stbi_image_free);
    Picture picture;
    if (!pixels) return picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(width) * height * 4);
    return picture;
}

void ExpectShown(std::string_view name, int size) {
    SCOPED_TRACE(std::string(name));
    const Picture picture = Load(name);
    ASSERT_GT(picture.width, 0) << "no readable data/art/" << name << ".png";
    EXPECT_EQ(picture.width, size);
    EXPECT_EQ(picture.height, size);
    EXPECT_GE(picture.opaqueShare(), kMinOpaqueShare);
}

TEST(ArtPicturesTest, EveryStickerOfEveryThemeHasItsPicture) {
    const Content content = ContentLoader::Load(fs::path(GAME_SOURCE_DIR) / "data");
    std::set<uint64_t> distinct;
    for (const ThemeConfig& theme : content.themes) {
        SCOPED_TRACE(theme.Name);
        std::set<uint64_t> inTheme;
        for (const Sticker& sticker : theme.Stickers) {
            ExpectShown(sticker.Sprite.picture, kStickerSize);
            if (!sticker.Material.texture.empty()) ExpectShown(sticker.Material.texture, kStickerSize);
            const Picture picture = Load(sticker.Sprite.picture);
            if (picture.width != kStickerSize || picture.height != kStickerSize) continue;
            // Die-cut: the corners are clear, so the backing colour shows around the picture.
            const int last = kStickerSize - 1;
            EXPECT_EQ(picture.alpha(0, 0) + picture.alpha(last, 0) + picture.alpha(0, last) + picture.alpha(last, last), 0)
                << sticker.Sprite.picture;
            EXPECT_TRUE(inTheme.insert(picture.fingerprint()).second) << sticker.Sprite.picture << " repeats a picture of its theme";
            distinct.insert(picture.fingerprint());
        }
    }
    EXPECT_GE(distinct.size(), kMinDistinctStickers);
}

// Share of the two silhouettes' union that both cover (1: the same outline).
double SilhouetteOverlap(const Picture& a, const Picture& b) {
    size_t both = 0, either = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const bool inA = a.alpha(x, y) >= 128;
            const bool inB = b.alpha(x, y) >= 128;
            both += inA && inB ? 1 : 0;
            either += inA || inB ? 1 : 0;
        }
    }
    return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

TEST(ArtPicturesTest, StickersOfAThemeDifferInOutline) {
    const Content content = ContentLoader::Load(fs::path(GAME_SOURCE_DIR) / "data");
    for (const ThemeConfig& theme : content.themes) {
        std::vector<Picture> pictures;
        for (const Sticker& sticker : theme.Stickers) pictures.push_back(Load(sticker.Sprite.picture));
        for (size_t i = 0; i < pictures.size(); ++i) {
            for (size_t j = i + 1; j < pictures.size(); ++j) {
                if (pictures[i].width != pictures[j].width || pictures[i].height != pictures[j].height) continue;
                const double overlap = SilhouetteOverlap(pictures[i], pictures[j]);
                EXPECT_LT(overlap, kMaxOutlineOverlap) << theme.Name << ": " << theme.Stickers[i].Sprite.picture << " and "
                                                       << theme.Stickers[j].Sprite.picture << " have nearly the same outline";
            }
        }
    }
}

TEST(ArtPicturesTest, EveryInterfacePictureIsThere) {
    struct Case {
        const char* name;
        int size;
    };
    const Case cases[] = {
        {"icon_coin", kIconSize},         {"icon_gift", kIconSize},          {"icon_sound_on", kIconSize},
        {"icon_sound_off", kIconSize},    {"icon_vibration_on", kIconSize},  {"icon_vibration_off", kIconSize},
        {"icon_settings", kIconSize},     {"icon_lock", kIconSize},          {"icon_close", kIconSize},
        {"icon_play", kIconSize},         {"icon_star", kIconSize},          {"icon_skins", kIconSize},
        {"button_rounded", kIconSize},     {"ui_circle", kIconSize},
        {"ui_ring", kIconSize},           {"ui_hand", kStickerSize},
    };
    for (const Case& c : cases) ExpectShown(c.name, c.size);
}

TEST(ArtPicturesTest, EverySkinInTheShopHasItsIcon) {
    const Content content = ContentLoader::Load(fs::path(GAME_SOURCE_DIR) / "data");
    for (const SkinConfig& skin : content.skins) ExpectShown(skin.Icon.picture, kIconSize);
}

TEST(ArtPicturesTest, NineSliceButtonIsOpaqueAcrossItsMiddle) {
    // The button stretches its middle rows and columns: they must be solid white edge to edge.
    const Picture button = Load("button_rounded");
    ASSERT_EQ(button.width, kIconSize);
    const int middle = kIconSize / 2;
    for (int i = 1; i < kIconSize - 1; ++i) {
        EXPECT_EQ(button.alpha(i, middle), 255) << "row, x " << i;
        EXPECT_EQ(button.alpha(middle, i), 255) << "column, y " << i;
    }
    EXPECT_EQ(button.alpha(0, 0), 0) << "the corner is rounded";
}

}  // namespace
