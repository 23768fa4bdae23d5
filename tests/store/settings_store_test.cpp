/*
 * Checks the INI-like text format of SettingsStore from both sides. The round-trip tests fill a
 * store, pass it through a file with reload and expect the same sections, keys, kinds and values;
 * the others parse hand-written, damaged or random text and check what is kept, skipped or
 * replaced by a fallback. Two rules run through them: what the store writes it must read back
 * without skipping a line, and a value keeps its kind, so the string "42" does not become a
 * number. Order counts as content too, for sections as well as keys.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

// Puts text on disk without the store's own writer, for content the store would not produce
// itself. Binary mode keeps the line ends as given.
void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Lets doubles be compared by representation: 0.0 == -0.0 is true, yet their sign bits differ, and
// a lost sign should count as a change.
uint64_t bits_of(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Saves and loads through a real file. Zero skipped lines means the parser understood everything
// the writer produced. It uses EXPECT because gtest's ASSERT macros need a function returning
// void, so after a failure the caller still gets a store, perhaps an empty one.
SettingsStore reload(const SettingsStore& store, const TempFolder& folder) {
    const std::filesystem::path path = folder / "round_trip.cfg";
    EXPECT_EQ(store.save(path), StoreError::OK);
    SettingsStore loaded;
    EXPECT_EQ(loaded.load(path), ReadStatus::READ);
    EXPECT_EQ(loaded.skipped_lines(), 0);
    return loaded;
}

}  // namespace

TEST(SettingsStoreRoundTrip, StringsSurviveAnyCharacter) {
    // Text that could be mistaken for syntax or for another kind: line breaks would split an
    // entry, outer spaces could be trimmed, and "true", "42" and "1.5" would read as bool, integer
    // and float if written without quotes. The NUL case passes its length, 8, because a plain
    // literal would end at the NUL.
    const std::vector<std::string> values = {
        "",
        "plain",
        "say \"hi\"",
        "line one\nline two\r\n",
        "key=value",
        "[not a section]",
        "back\\slash\\",
        "tab\there",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "  padded  ",
        "; not a comment",
        "泰萨瑞 · 潮镜",
        "true",
        "42",
        "1.5",
    };
    TempFolder folder;
    SettingsStore store;
    for (std::size_t i = 0; i < values.size(); ++i) {
        store.set_string("text", "k" + std::to_string(i), values[i]);
    }
    const SettingsStore loaded = reload(store, folder);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<SettingsValue> value = loaded.value("text", "k" + std::to_string(i));
        ASSERT_TRUE(value.has_value()) << i;
        // Checked before std::get, which throws when the variant holds another kind.
        ASSERT_TRUE(std::holds_alternative<std::string>(*value)) << "value " << i << " changed type";
        EXPECT_EQ(std::get<std::string>(*value), values[i]) << i;
    }
}

TEST(SettingsStoreRoundTrip, FloatsComeBackBitForBit) {
    // Values that a careless number format would lose: 1.0 and 123456789.0 turn into integers
    // without a decimal mark, 0.30000000000000004 needs 17 significant digits, 5e-324 is the
    // smallest positive double, and the infinities have no digits at all.
    const std::vector<double> values = {41.7,
                                        30.2,
                                        0.1,
                                        1.0,
                                        0.0,
                                        -0.0,
                                        -6.0,
                                        1e300,
                                        5e-324,
                                        0.30000000000000004,
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        123456789.0};
    TempFolder folder;
    SettingsStore store;
    for (std::size_t i = 0; i < values.size(); ++i) {
        store.set_float("f", "k" + std::to_string(i), values[i]);
    }
    // Kept out of the list because only being NaN is promised, not the same bit pattern.
    store.set_float("f", "nan", std::nan(""));
    const SettingsStore loaded = reload(store, folder);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<SettingsValue> value = loaded.value("f", "k" + std::to_string(i));
        ASSERT_TRUE(value && std::holds_alternative<double>(*value)) << "value " << i << " is no float";
        EXPECT_EQ(bits_of(std::get<double>(*value)), bits_of(values[i])) << values[i];
    }
    EXPECT_TRUE(std::isnan(loaded.get_float("f", "nan", 0.0)));
}

TEST(SettingsStoreRoundTrip, IntegersBoolsAndOddNames) {
    TempFolder folder;
    SettingsStore store;
    store.set_int("controls", "dash_mode", 1);
    // The lowest value has no positive counterpart: 9223372036854775808 is one more than int64_t
    // can hold, so reading the digits first and negating afterwards would overflow.
    store.set_int("limits", "min", std::numeric_limits<int64_t>::min());
    store.set_int("limits", "max", std::numeric_limits<int64_t>::max());
    store.set_bool("notice", "acknowledged", true);
    store.set_bool("notice", "other", false);
    store.set_int("fists@2", "wins", 3);
    // The section name contains the bracket that ends a header, and the key contains the sign that
    // separates key and value, so both only survive if the writer protects them.
    store.set_int("weird]name [x]", "a key = \"quoted\"", 7);
    // Set after named sections on purpose. Keys without a section can only stand before the first
    // header in the text, and comparing the section lists below shows that the store already uses
    // that order in memory.
    store.set_int("", "loose", 9);
    store.set_int("中文", "键", 11);

    const SettingsStore loaded = reload(store, folder);
    EXPECT_EQ(loaded.sections(), store.sections());
    // The fallbacks differ from the stored values throughout, so a key that went missing cannot
    // pass by returning its fallback.
    EXPECT_EQ(loaded.get_int("controls", "dash_mode", -1), 1);
    EXPECT_EQ(loaded.get_int("limits", "min", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(loaded.get_int("limits", "max", 0), std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(loaded.get_bool("notice", "acknowledged", false));
    EXPECT_FALSE(loaded.get_bool("notice", "other", true));
    EXPECT_EQ(loaded.get_int("fists@2", "wins", 0), 3);
    EXPECT_EQ(loaded.get_int("weird]name [x]", "a key = \"quoted\"", 0), 7);
    EXPECT_EQ(loaded.get_int("", "loose", 0), 9);
    EXPECT_EQ(loaded.get_int("中文", "键", 0), 11);
    ASSERT_TRUE(loaded.value("controls", "dash_mode"));
    EXPECT_TRUE(std::holds_alternative<int64_t>(*loaded.value("controls", "dash_mode")));
}

TEST(SettingsStore, UnknownSectionsSurviveAnUpdate) {
    // A newer build (or another mode) wrote sections this one does not know.
    TempFolder folder;
    const std::filesystem::path path = folder / "trial_achievements.cfg";
    write_file(path,
               "[limitless]\nwins=1\nbest=41.7\n\n"
               "[future_trial@9]\nwins=4\nbest=12.5\nmedal=\"gold\"\n\n"
               "[extra]\nflag=true\n");
    SettingsStore store;
    ASSERT_EQ(store.load(path), ReadStatus::READ);
    // Read, add and write back: 1 + 1 gives the 2 expected at the end. The rest of [limitless]
    // must stay as it was, including best=41.7.
    store.set_int("limitless", "wins", store.get_int("limitless", "wins", 0) + 1);
    store.set_float("limitless@2", "best", 30.2);
    ASSERT_EQ(store.save(path), StoreError::OK);

    SettingsStore again;
    ASSERT_EQ(again.load(path), ReadStatus::READ);
    // Loaded sections keep their place in the file and the new one is added at the end, so an
    // update does not shuffle sections it knows nothing about.
    EXPECT_EQ(again.sections(),
              (std::vector<std::string>{"limitless", "future_trial@9", "extra", "limitless@2"}));
    EXPECT_EQ(again.keys("future_trial@9"), (std::vector<std::string>{"wins", "best", "medal"}));
    EXPECT_EQ(again.get_int("future_trial@9", "wins", 0), 4);
    EXPECT_EQ(again.get_string("future_trial@9", "medal", ""), "gold");
    EXPECT_TRUE(again.get_bool("extra", "flag", false));
    EXPECT_EQ(again.get_int("limitless", "wins", 0), 2);
    EXPECT_EQ(again.get_float("limitless", "best", 0.0), 41.7);
}

TEST(SettingsStore, DamagedFileReadsWhatItCan) {
    // Good and bad lines are mixed so that each bad one has to be dropped alone, without taking
    // its neighbours along. The leading byte order mark and the \r before the first line end must
    // not become part of the key or the value.
    const std::string text =
        "\xEF\xBB\xBF"
        "loose=1\r\n"
        "; a comment\n"
        "# another\n"
        "[audio]\n"
        "duel_music=0.4\n"
        "no equals sign here\n"
        "broken=\"unterminated\n"
        "after=\"text\" trailing\n"
        "bad_escape=\"\\x4\"\n"
        "=5\n"
        "duel_sfx = 0.25  \n"
        "duel_track=mistway\n"
        "[unfinished\n"
        "lost=1\n"
        "[controls]\n"
        "dash_mode=1\n"
        "dash_mode=0\n"
        "\x80\xff\xfe\n";
    SettingsStore store;
    store.parse(text);
    EXPECT_EQ(store.get_int("", "loose", 0), 1);
    EXPECT_DOUBLE_EQ(store.get_float("audio", "duel_music", 1.0), 0.4);
    // Spaces around the equals sign and at the end of the line are not part of the key or the
    // number.
    EXPECT_DOUBLE_EQ(store.get_float("audio", "duel_sfx", 1.0), 0.25);
    // An unquoted word reads as a string: hand-edited files stay usable.
    EXPECT_EQ(store.get_string("audio", "duel_track", ""), "mistway");
    EXPECT_FALSE(store.has_key("audio", "broken"));
    EXPECT_FALSE(store.has_key("audio", "after"));
    EXPECT_FALSE(store.has_key("audio", "bad_escape"));
    // Keys under a damaged header are dropped, not filed under [audio].
    EXPECT_FALSE(store.has_key("audio", "lost"));
    EXPECT_FALSE(store.has_section("unfinished"));
    EXPECT_EQ(store.get_int("controls", "dash_mode", -1), 0);  // the last one wins
    // The eight are: the line without an equals sign, broken, after, bad_escape, the empty key in
    // "=5", the unclosed header, lost=1 beneath it, and the final line of stray bytes. Comments
    // and the repeated dash_mode do not count.
    EXPECT_EQ(store.skipped_lines(), 8);
}

TEST(SettingsStore, RandomBytesNeverBreakTheParser) {
    // A fixed seed gives the same texts on each run with the same standard library, so a reported
    // round can be repeated.
    std::mt19937 rng(2024);
    // Mostly characters that mean something to the parser, which makes near-valid lines far more
    // frequent than evenly spread bytes would.
    const std::string alphabet = "[]=\"\\\n\r\t ;#abc019.-+ex\x80\xff";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length_of(0, 400);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = length_of(rng);
        for (int i = 0; i < length; ++i) {
            text += alphabet[pick(rng)];
        }
        SettingsStore store;
        store.parse(text);
        // Whatever was understood must write and read back to the same thing.
        SettingsStore again;
        again.parse(store.to_text());
        // The first parse may drop a lot, so the random text itself is no measure. What is
        // compared is the text written after one parse and after two; they must match, and the
        // second parse may not skip anything.
        EXPECT_EQ(again.to_text(), store.to_text()) << "round " << round;
        EXPECT_EQ(again.skipped_lines(), 0) << "round " << round;
    }
}

TEST(SettingsStore, LoadTellsMissingFromUnreadable) {
    TempFolder folder;
    SettingsStore store;
    // Gives the store some content, so the check after the failed load can tell a cleared store
    // from an untouched one.
    store.set_int("stale", "key", 1);
    EXPECT_EQ(store.load(folder / "absent.cfg"), ReadStatus::MISSING);
    EXPECT_TRUE(store.empty()) << "a failed load must not keep old contents";
    // A missing parent folder counts as a missing file, not as a read error.
    EXPECT_EQ(store.load(folder / "absent_folder" / "x.cfg"), ReadStatus::MISSING);
    std::filesystem::create_directory(folder / "a_folder.cfg");
    EXPECT_EQ(store.load(folder / "a_folder.cfg"), ReadStatus::UNREADABLE);
    write_file(folder / "empty.cfg", "");
    // An empty file is a successful read of nothing. The store is empty in this case and after
    // MISSING alike, so only the status tells them apart.
    EXPECT_EQ(store.load(folder / "empty.cfg"), ReadStatus::READ);
    EXPECT_TRUE(store.empty());
}

TEST(SettingsStore, TypedReadsFallBackOnTheWrongKind) {
    SettingsStore store;
    store.parse("[s]\nint=3\nreal=2.9\nneg=-2.9\nhuge=1e300\nflag=true\ntext=\"4\"\nnan=nan\n");
    EXPECT_EQ(store.get_int("s", "int", -1), 3);
    EXPECT_EQ(store.get_int("s", "real", -1), 2);
    // Conversion cuts toward zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would give
    // -3.
    EXPECT_EQ(store.get_int("s", "neg", -1), -2);
    // 1e300 is far outside int64_t, and converting it or NaN is undefined in C++, so these reads
    // return the fallback instead.
    EXPECT_EQ(store.get_int("s", "huge", -1), -1);
    EXPECT_EQ(store.get_int("s", "nan", -1), -1);
    EXPECT_EQ(store.get_int("s", "flag", -1), -1);
    // Quotes make it a string, even though the content is a digit; reads do not parse strings into
    // numbers.
    EXPECT_EQ(store.get_int("s", "text", -1), -1);
    // The one change of kind accepted in this direction: an integer reads as a float, so a
    // hand-written 3 works where 3.0 was meant.
    EXPECT_DOUBLE_EQ(store.get_float("s", "int", 0.0), 3.0);
    EXPECT_DOUBLE_EQ(store.get_float("s", "text", 0.5), 0.5);
    EXPECT_TRUE(store.get_bool("s", "flag", false));
    EXPECT_TRUE(store.get_bool("s", "int", true));
    EXPECT_EQ(store.get_string("s", "int", "none"), "none");
    EXPECT_EQ(store.get_string("missing", "key", "dflt"), "dflt");
}

TEST(SettingsStore, EraseAndListing) {
    SettingsStore store;
    store.set_int("a", "x", 1);
    store.set_int("a", "y", 2);
    store.set_int("b", "z", 3);
    store.set_int("a", "x", 4);  // replacing keeps the key's place
    EXPECT_EQ(store.keys("a"), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(store.erase_key("a", "x"));
    // The erase calls report whether something was removed, so the second call for the same key
    // returns false, as does one for a section that does not exist.
    EXPECT_FALSE(store.erase_key("a", "x"));
    EXPECT_FALSE(store.erase_key("c", "x"));
    EXPECT_EQ(store.keys("a"), (std::vector<std::string>{"y"}));
    EXPECT_TRUE(store.erase_section("a"));
    EXPECT_FALSE(store.has_section("a"));
    EXPECT_FALSE(store.erase_section("a"));
    EXPECT_EQ(store.sections(), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(store.keys("nothing").empty());
}

TEST(SettingsStoreRoundTrip, NamesStartingWithTheByteOrderMarkKeepIt) {
    const std::string mark = "\xEF\xBB\xBF";
    TempFolder folder;
    SettingsStore store;
    // This key comes first in the saved text, where a byte order mark is normally taken for the
    // file's own and dropped. The writer has to put the name so that the mark stays part of it;
    // otherwise the key would come back as "first".
    store.set_int("", mark + "first", 1);
    store.set_int("", mark, 2);
    store.set_int(mark + "section", mark + "key", 3);
    const SettingsStore loaded = reload(store, folder);
    EXPECT_EQ(loaded.keys(""), (std::vector<std::string>{mark + "first", mark}));
    EXPECT_EQ(loaded.get_int("", mark + "first", 0), 1);
    EXPECT_EQ(loaded.get_int("", mark, 0), 2);
    EXPECT_EQ(loaded.get_int(mark + "section", mark + "key", 0), 3);
    EXPECT_FALSE(loaded.has_key("", "first"));

    // A real mark in front of a hand-written file still reads as a mark.
    SettingsStore marked;
    // Here the mark stands unprotected at the start of the text, so it is dropped and the key is
    // plain "loose".
    marked.parse(mark + "loose=1\n");
    EXPECT_EQ(marked.keys(""), std::vector<std::string>{"loose"});
}

// Random sections, keys and values of every kind, built from the pieces that
// have tripped up INI readers; saved and loaded, they come back exactly.
TEST(SettingsStoreRoundTrip, AnyKeyAndValueComeBackExactly) {
    // The byte order mark appears whole and in two parts, so joining pieces can also build it by
    // chance or leave a broken one. The NUL needs an explicit length, since a literal holding only
    // that byte would give an empty string.
    const std::vector<std::string> pieces = {"\xEF\xBB\xBF",
                                             "\xEF",
                                             "\xBB\xBF",
                                             "a",
                                             "Z",
                                             "0",
                                             "_",
                                             "=",
                                             "\"",
                                             "\\",
                                             "[",
                                             "]",
                                             " ",
                                             "\t",
                                             "\n",
                                             "\r",
                                             ";",
                                             "#",
                                             std::string(1, '\0'),
                                             "\x7f",
                                             "\x01",
                                             "中",
                                             "@",
                                             ".",
                                             "-",
                                             ":",
                                             "/",
                                             "x",
                                             "\xff"};
    std::mt19937 rng(20240622);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    // Zero pieces are allowed, so empty section names, keys and strings are drawn too.
    std::uniform_int_distribution<int> length_of(0, 6);
    std::uniform_int_distribution<int> kind_of(0, 3);
    std::uniform_int_distribution<int64_t> integer(std::numeric_limits<int64_t>::min(),
                                                   std::numeric_limits<int64_t>::max());
    std::uniform_int_distribution<uint64_t> bits;
    const auto text = [&] {
        std::string out;
        for (int n = length_of(rng); n > 0; --n) {
            out += pieces[piece(rng)];
        }
        return out;
    };
    TempFolder folder;
    for (int round = 0; round < 200; ++round) {
        SettingsStore store;
        struct Set {
            std::string section, key;
            SettingsValue value;
        };
        std::vector<Set> written;
        for (int n = 0; n < 12; ++n) {
            // The first four of the twelve entries go into the unnamed section, which random names
            // would seldom hit. Braced initialisers are evaluated from left to right, so the order
            // of the random draws is fixed.
            Set set{n < 4 ? std::string() : text(), text(), SettingsValue()};
            switch (kind_of(rng)) {
                case 0:
                    set.value = SettingsValue(integer(rng) % 2 == 0);
                    break;
                case 1:
                    set.value = SettingsValue(integer(rng));
                    break;
                case 2: {
                    // Random bits instead of a random number in a range, so tiny, huge and
                    // negative doubles turn up alike.
                    const uint64_t raw = bits(rng);
                    double real = 0.0;
                    std::memcpy(&real, &raw, sizeof real);
                    // NaN becomes 0.5 because the comparison below asks for equal bits, and a
                    // NaN's exact bits are not expected to survive.
                    set.value = SettingsValue(std::isnan(real) ? 0.5 : real);
                    break;
                }
                default:
                    set.value = SettingsValue(text());
            }
            store.set_value(set.section, set.key, set.value);
            written.push_back(set);
        }
        const SettingsStore loaded = reload(store, folder);
        EXPECT_EQ(loaded.sections(), store.sections()) << "round " << round;
        for (const Set& set : written) {
            // Taken from the store and not from set.value: two draws may hit the same section and
            // key, and then the later one has replaced the earlier.
            const std::optional<SettingsValue> expected = store.value(set.section, set.key);
            const std::optional<SettingsValue> got = loaded.value(set.section, set.key);
            ASSERT_TRUE(got.has_value()) << "round " << round << ": lost a key";
            // Comparing the kind first lets std::get below rely on it, and catches a float that
            // came back as an integer of equal value.
            ASSERT_EQ(got->index(), expected->index()) << "round " << round << ": changed kind";
            if (const double* real = std::get_if<double>(&*expected)) {
                EXPECT_EQ(bits_of(std::get<double>(*got)), bits_of(*real)) << "round " << round;
            } else {
                EXPECT_EQ(*got, *expected) << "round " << round;
            }
        }
        for (const std::string& section : store.sections()) {
            EXPECT_EQ(loaded.keys(section), store.keys(section)) << "round " << round;
        }
    }
}

TEST(SettingsStore, ManyKeysAndSectionsStayInOrderAndFindable) {
    SettingsStore store;
    for (int s = 0; s < 50; ++s) {
        for (int k = 0; k < 200; ++k) {
            // Each value encodes its position, as k stays below 1000: section 49 with key 199
            // gives 49199. A lookup that lands on a neighbour is therefore noticed.
            store.set_int("s" + std::to_string(s), "k" + std::to_string(k), s * 1000 + k);
        }
    }
    store.set_int("", "loose", -1);  // the unnamed section comes first, after the fact too
    store.set_int("s7", "k3", 7);
    SettingsStore again;
    again.parse(store.to_text());
    // Fifty numbered sections and the unnamed one.
    EXPECT_EQ(again.sections().size(), 51u);
    EXPECT_EQ(again.sections().front(), "");
    EXPECT_EQ(again.get_int("s49", "k199", 0), 49199);
    EXPECT_EQ(again.get_int("s7", "k3", 0), 7);
    EXPECT_EQ(again.get_int("", "loose", 0), -1);
    EXPECT_EQ(again.keys("s3").size(), 200u);
    EXPECT_EQ(again.keys("s3")[150], "k150");
    EXPECT_TRUE(again.erase_key("s3", "k10"));
    // k11 followed the erased k10, so it has moved up one place. A lookup that still used old
    // positions would miss 3 * 1000 + 11 = 3011.
    EXPECT_EQ(again.get_int("s3", "k11", 0), 3011);
    EXPECT_FALSE(again.has_key("s3", "k10"));
    EXPECT_TRUE(again.erase_section("s0"));
    // The same for sections: with s0 gone the later ones move up, while the unnamed section before
    // it stays where it is.
    EXPECT_EQ(again.get_int("s1", "k1", 0), 1001);
    EXPECT_EQ(again.get_int("", "loose", 0), -1);
    again.set_int("s0", "back", 1);
    // An erased section does not keep its old place; setting a key in it again creates it at the
    // end.
    EXPECT_EQ(again.sections().back(), "s0");
}
