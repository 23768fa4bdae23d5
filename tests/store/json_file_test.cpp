/*
 * Checks that JsonFile turns documents into text and back, and that bad input or a failed write
 * comes back as a status instead of an exception. Files go through JsonFile::write and
 * JsonFile::read, while malformed text is handed straight to JsonFile::parse. One test uses the
 * AtomicFile fault hook to break a write, so the fixture clears the hook after each test.
 */
#include "engine/store/JsonFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/store/AtomicFile.h"
#include "support/TempFolder.h"

namespace {

// Reads the raw bytes without going through JsonFile, so the exact text on disk can be compared. A
// file that cannot be opened gives an empty string.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class JsonFileTest : public ::testing::Test {
  protected:
    void TearDown() override { AtomicFile::set_fault_hook({}); }
    TempFolder _folder;
};

}  // namespace

TEST_F(JsonFileTest, WritesCompactTextAndReadsItBack) {
    // ordered_json keeps the order of insertion; plain nlohmann::json would sort the keys and put
    // "health" first.
    nlohmann::ordered_json save;
    save["version"] = 1;
    save["player"] = 3;
    save["health"] = 0.001;
    save["status"] = "active";
    save["route"] = {0, 1, 0};
    const std::filesystem::path path = _folder / "training_run.json";
    ASSERT_EQ(JsonFile::write(path, save), StoreError::OK);
    EXPECT_EQ(read_file(path), R"({"version":1,"player":3,"health":0.001,"status":"active","route":[0,1,0]})")
        << "keys in the order they were set";
    const JsonFile::Result result = JsonFile::read(path);
    ASSERT_EQ(result.status, ReadStatus::READ);
    EXPECT_EQ(result.value["player"], 3);
    EXPECT_EQ(result.value["health"].get<double>(), 0.001);
    EXPECT_EQ(result.value["route"], nlohmann::json({0, 1, 0}));
    ASSERT_EQ(JsonFile::write(path, nlohmann::json::parse(save.dump())), StoreError::OK);
    EXPECT_EQ(read_file(path).find('\n'), std::string::npos) << "compact text has no line breaks";
}

TEST_F(JsonFileTest, BadDocumentsAreReportedNotThrown) {
    // The 100000 open brackets are there for depth: a parser that recursed once per bracket could
    // run out of stack before it found the text incomplete.
    const std::vector<std::string> bad = {
        "",
        "{",
        "[1,]",
        "{\"a\":}",
        "nul",
        "\"unterminated",
        "{} trailing",
        std::string(100000, '['),
        "\xff\xfe{}",
    };
    for (const std::string& text : bad) {
        const JsonFile::Result result = JsonFile::parse(text);
        EXPECT_EQ(result.status, ReadStatus::MALFORMED) << text.substr(0, 20);
        EXPECT_TRUE(result.value.is_null());
    }
    // Real nesting of 200 levels has to be accepted, and brackets inside a string, as on the next
    // line, are text and not nesting.
    EXPECT_EQ(JsonFile::parse(std::string(200, '[') + std::string(200, ']')).status, ReadStatus::READ);
    EXPECT_EQ(JsonFile::parse("[\"[[[[\"]").status, ReadStatus::READ);
}

TEST_F(JsonFileTest, MissingAndUnreadableFiles) {
    EXPECT_EQ(JsonFile::read(_folder / "none.json").status, ReadStatus::MISSING);
    // Something exists at this path, so the answer is UNREADABLE and not MISSING; a caller may
    // treat only the latter as a first start.
    std::filesystem::create_directory(_folder / "dir.json");
    EXPECT_EQ(JsonFile::read(_folder / "dir.json").status, ReadStatus::UNREADABLE);
}

TEST_F(JsonFileTest, FailedWriteKeepsTheOldSave) {
    const std::filesystem::path path = _folder / "training_run.json";
    // Each inner pair starts with a string, so the braces build an object and not an array of
    // arrays.
    ASSERT_EQ(JsonFile::write(path, {{"version", 1}, {"floor", 2}}), StoreError::OK);
    const std::string before = read_file(path);
    AtomicFile::set_fault_hook([](AtomicFile::Stage stage, const std::filesystem::path&) {
        return stage == AtomicFile::Stage::WRITE;
    });
    EXPECT_EQ(JsonFile::write(path, {{"version", 1}, {"floor", 0}}), StoreError::WRITE_FAILED);
    EXPECT_EQ(read_file(path), before);
}

TEST_F(JsonFileTest, InvalidUtf8DoesNotStopASave) {
    const std::filesystem::path path = _folder / "odd.json";
    // The byte 0xff never occurs in UTF-8, and nlohmann's default dump throws on it. The save must
    // succeed all the same and leave a document that parses; what becomes of the byte is not
    // checked.
    EXPECT_EQ(JsonFile::write(path, {{"name", std::string("bad\xff")}}, 2), StoreError::OK);
    EXPECT_EQ(JsonFile::read(path).status, ReadStatus::READ);
}
