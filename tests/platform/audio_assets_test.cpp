// Every sound the game loads from disk must ship under the game's root, with
// the extension its loader asks for and the contents that extension promises.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The extension is written out beside the path so that each row states the format its contents are
// checked against.
struct SoundFile {
    const char* path;
    const char* extension;
};

// Battle cues (one file per cue name), the result stings and the four music tracks.
const std::vector<SoundFile> SHIPPED_SOUNDS = {
    {"assets/audio/duel/veyl_domain.mp3", ".mp3"},
    {"assets/audio/duel/morrak_domain.mp3", ".mp3"},
    {"assets/audio/duel/black_flash.mp3", ".mp3"},
    {"assets/audio/duel/punch.wav", ".wav"},
    {"assets/audio/duel/parry.wav", ".wav"},
    {"assets/audio/duel/guard.wav", ".wav"},
    {"assets/audio/duel/blue.wav", ".wav"},
    {"assets/audio/duel/red.wav", ".wav"},
    {"assets/audio/duel/purple.wav", ".wav"},
    {"assets/audio/duel/slash.wav", ".wav"},
    {"assets/audio/duel/fire.wav", ".wav"},
    {"assets/audio/duel/heal.wav", ".wav"},
    {"assets/audio/duel/domain.wav", ".wav"},
    {"assets/audio/duel/flash_impact.wav", ".wav"},
    {"assets/audio/duel/user_punch.wav", ".wav"},
    {"assets/audio/duel/user_heavy_punch.mp3", ".mp3"},
    {"assets/audio/duel/user_morrak_dismantle.mp3", ".mp3"},
    {"assets/audio/duel/user_weapon_swing_1.wav", ".wav"},
    {"assets/audio/duel/user_weapon_swing_2.wav", ".wav"},
    {"assets/audio/duel/user_weapon_swing_3.wav", ".wav"},
    {"assets/audio/duel/user_garvo_clap.wav", ".wav"},
    {"assets/audio/duel/user_rennoa_counter.wav", ".wav"},
    {"assets/audio/duel/user_holvard_light.wav", ".wav"},
    {"assets/audio/duel/user_holvard_heavy.wav", ".wav"},
    {"assets/audio/duel/user_weapon_switch.wav", ".wav"},
    {"assets/audio/duel/user_world_slash.wav", ".wav"},
    {"audio/sfx_v3/victory.wav", ".wav"},
    {"audio/sfx_v3/defeat.wav", ".wav"},
    {"audio/sfx_v3/button.wav", ".wav"},
    {"assets/audio/bgm/tessaril_title.mp3", ".mp3"},
    {"assets/audio/bgm/duel_tideglass.mp3", ".mp3"},
    {"assets/audio/bgm/mistway.mp3", ".mp3"},
    {"assets/audio/bgm/meme_zumbela.mp3", ".mp3"},
};

// The root is a macro fixed at build time, so the checks do not depend on the directory the tests
// are started from.
std::filesystem::path root() {
    return std::filesystem::path(TESSARIL_ROOT_DIR);
}

// Returns at most the given number of bytes. Reading past the end sets the stream's fail state,
// but gcount() still tells how many bytes arrived, and the vector is cut to that. A short file
// therefore gives a short vector and one that cannot be opened gives an empty one, so callers must
// check the size before indexing.
std::vector<unsigned char> head(const std::filesystem::path& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data(bytes, 0);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(bytes));
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// The lowest byte comes first: 44 AC 00 00 in hex gives 0xAC44 = 44100. Bytes beyond the end of
// the data count as zero. Ask for at most 4 bytes, since a shift by 32 or more is undefined for
// uint32_t. The cast comes before the shift so that a high top byte does not overflow a signed
// int.
uint32_t little_endian(const std::vector<unsigned char>& data, size_t at, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes && at + i < data.size(); ++i) {
        value |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    }
    return value;
}

// Accepts an ID3 tag or the eleven set bits that open an MPEG audio frame: all of the first byte
// and the top three of the second. For example 0xFB & 0xE0 is 0xE0 and passes. Too little data
// gives false.
bool looks_like_mp3(const std::vector<unsigned char>& data) {
    if (data.size() >= 3 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        return true;
    }
    // No tag: the file opens on a frame header's sync bits.
    return data.size() >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0;
}

}  // namespace

TEST(AudioAssets, EveryLoadedSoundIsShippedWithItsExtension) {
    for (const SoundFile& sound : SHIPPED_SOUNDS) {
        SCOPED_TRACE(sound.path);
        const std::filesystem::path path = root() / sound.path;
        // A missing file is reported here. The size query below takes an error_code and so does
        // not throw, but on failure it returns the largest uintmax_t, which passes the comparison.
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
        EXPECT_EQ(path.extension().string(), sound.extension);
        std::error_code ec;
        EXPECT_GT(std::filesystem::file_size(path, ec), 44u);
    }
}

TEST(AudioAssets, TableNamesEachFileOnce) {
    std::set<std::string> seen;
    for (const SoundFile& sound : SHIPPED_SOUNDS) {
        // The set holds std::string, so paths are compared by their text and not by pointer.
        // insert() reports false in second when the path was already there.
        EXPECT_TRUE(seen.insert(sound.path).second) << sound.path;
    }
}

TEST(AudioAssets, ContentsMatchTheExtension) {
    for (const SoundFile& sound : SHIPPED_SOUNDS) {
        SCOPED_TRACE(sound.path);
        // 64 bytes are enough, because the last field read below ends at offset 36.
        const std::vector<unsigned char> data = head(root() / sound.path, 64);
        // The cast to std::string makes this a comparison of text; two const char* would be
        // compared by address.
        if (std::string(sound.extension) == ".mp3") {
            EXPECT_TRUE(looks_like_mp3(data));
            continue;
        }
        // An assertion, because the iterators below would run past the end of a shorter vector. It
        // ends the whole test, so the sounds after a truncated one are not checked in that run.
        ASSERT_GE(data.size(), 36u);
        EXPECT_EQ(std::string(data.begin(), data.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(data.begin() + 8, data.begin() + 12), "WAVE");
        // The fixed offsets below hold only if the format chunk comes first. Its name and length
        // take 8 bytes from offset 12, so its fields start at 20.
        EXPECT_EQ(std::string(data.begin() + 12, data.begin() + 16), "fmt ");
        // Plain 16-bit PCM, mono, at a rate the audio layer plays without resampling surprises.
        EXPECT_EQ(little_endian(data, 20, 2), 1u);  // PCM
        EXPECT_EQ(little_endian(data, 22, 2), 1u);  // channels
        const uint32_t rate = little_endian(data, 24, 4);
        EXPECT_TRUE(rate == 44100u || rate == 22050u) << rate;
        EXPECT_EQ(little_endian(data, 34, 2), 16u);  // bits per sample
    }
}

TEST(AudioAssets, ShippedAudioStaysSmall) {
    uintmax_t total = 0;
    for (const SoundFile& sound : SHIPPED_SOUNDS) {
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(root() / sound.path, ec);
        // A file whose size cannot be read adds nothing; the error value would otherwise swamp the
        // total.
        total += ec ? 0 : size;
    }
    // The limit is 15 * 1024 * 1024 = 15,728,640 bytes, while the media test below counts in
    // decimal megabytes.
    EXPECT_LT(total, uintmax_t{15} * 1024 * 1024);
}

TEST(AudioAssets, AllShippedMediaStayUnderTwentyMegabytes) {
    // Images and sounds together: what a player downloads besides the program.
    uintmax_t total = 0;
    // Walks the folders instead of the table, so files that no row names count too. A missing
    // folder makes the iterator throw, which fails the test.
    for (const char* folder : {"assets", "audio"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root() / folder)) {
            std::error_code ec;
            if (entry.is_regular_file(ec)) {
                const uintmax_t size = entry.file_size(ec);
                total += ec ? 0 : size;
            }
        }
    }
    EXPECT_LT(total, uintmax_t{20} * 1000 * 1000);
}
