/*
 * Tests of how the high-score table is saved to and loaded from the settings file. Each test
 * writes the file's text with the fixture's LoadFrom, then checks the table in memory (HighScores
 * counted from 1, and ScoreCount), the exact bytes AddHighScore leaves in the file, or what
 * Reloaded reads back. ReadKey reads one key through the same profile reader the program uses,
 * apart from the score loader. The cases cover where the section goes in the file, trimmed names,
 * round trips of random values, malformed values, names that are not UTF-8, values cut by the
 * read, and garbage or huge input.
 */
#include <climits>
#include <random>

#include "platform/profile.h"
#include "profile_calls.h"
#include "scores/score_fixture.h"

namespace {

std::string ReadKey(const std::string& file, const std::string& section, const std::string& key) {
    char buffer[256];
    const std::uint32_t n = profile_calls::ReadOne(section, key, "<none>", buffer, sizeof buffer, file);
    return std::string(buffer, n);
}

// The file minus one line, to show that a write changed nothing else.
std::string WithoutLine(std::string text, const std::string& line) {
    // Only the first match is removed. If the line is missing, the text comes back unchanged and
    // the caller's comparison fails.
    const std::size_t at = text.find(line);
    if (at != std::string::npos) text.erase(at, line.size());
    return text;
}

// A new section goes after the options with a blank line between. Places are ordered by score, so
// 300 comes before 120, and " Bob " is stored trimmed. In the second file an existing section is
// rewritten in place: 60 goes above the old 50, the [Other] section is kept, and the file's own LF
// line endings stay as they were, as do the CRLF endings of the first file.
TEST_F(ScoreFileTest, TheSectionStandsBesideTheOptionsWithoutTouchingThem) {
    const std::string options = "; Void Raider\r\n[Options]\r\nSoundFX_Toggle=1\r\nMusic_Toggle=0\r\nGameSpeed=10\r\n";
    LoadFrom(options);
    AddHighScore("Ann", 120);
    AddHighScore(" Bob ", 300);
    EXPECT_EQ(Slurp(ini_), options + "\r\n[HiScores]\r\nScore1=300;Bob\r\nScore2=120;Ann\r\n");

    const std::string between = "[Options]\nA=1\n\n[HiScores]\nScore1=50;Old\n\n[Other]\nX=y\n";
    LoadFrom(between);
    AddHighScore("New", 60);
    EXPECT_EQ(Slurp(ini_), "[Options]\nA=1\n\n[HiScores]\nScore1=60;New\nScore2=50;Old\n\n[Other]\nX=y\n");
}

// stored is the text after "Score1=", and reloaded is the name Reloaded gives back.
struct NameCase {
    const char* what;
    std::string typed;
    std::string stored;  // the value in the file
    std::string reloaded;
};

TEST_F(ScoreFileTest, NamesAreStoredTrimmedAndOtherwiseUnchanged) {
    const NameCase cases[] = {
        {"blanks around", "  Bob  ", "7;Bob", "Bob"},
        {"tabs around", "\tAnn\t", "7;Ann", "Ann"},
        {"inner blanks kept", "Mary  Ann", "7;Mary  Ann", "Mary  Ann"},
        {"semicolons", "A;B;", "7;A;B;", "A;B;"},
        {"empty", "", "7;", ""},
        {"quotes", "'Q'", "7;'Q'", "'Q'"},
        {"UTF-8", "J\xC3\xBCrgen \xE5\x90\x8D", "7;J\xC3\xBCrgen \xE5\x90\x8D", "J\xC3\xBCrgen \xE5\x90\x8D"},
        {"a line break cannot split the file's line", "Two\nLines", "7;Two Lines", "Two Lines"},
    };
    for (const NameCase& c : cases) {
        // Removing the file first makes each case start from an empty table, so the name lands in
        // Score1.
        std::filesystem::remove(ini_);
        LoadHighScores(ini_);
        AddHighScore(c.typed, 7);
        EXPECT_EQ(HighScores[1].Name, c.typed) << c.what << ": memory keeps the name as typed";
        EXPECT_EQ(ReadKey(ini_, "HiScores", "Score1"), c.stored) << c.what;
        EXPECT_EQ(Reloaded(), (Places{{c.reloaded, 7}})) << c.what;
    }
}

// The fixed seed makes the same names and scores appear on every run. The scores include 0, -1 and
// both int32 limits. Each name starts with "n", ends with "e", and holds up to 14 fragments, among
// them ';', '=', a blank and non-ASCII bytes.
TEST_F(ScoreFileTest, EveryValueTheProgramWritesReadsBackUnchanged) {
    std::mt19937 random(11);
    const std::string fragments[] = {"a", "Z", "0", ";", " ", "-", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x80", "="};
    std::vector<std::int32_t> scores = {0, 1, -1, INT_MAX, INT_MIN, 500};
    for (int i = 0; i < 30; ++i) scores.push_back(static_cast<std::int32_t>(random()));
    for (const std::int32_t score : scores) {
        std::string name = "n";
        const int length = static_cast<int>(random() % 15);
        for (int k = 0; k < length; ++k) name += fragments[random() % std::size(fragments)];
        name += "e";  // no blanks at either end: those are dropped by design
        std::filesystem::remove(ini_);
        LoadHighScores(ini_);
        AddHighScore(name, score);
        EXPECT_EQ(Reloaded(), (Places{{name, score}}));
    }
}

struct ValueCase {
    std::string value;
    std::int32_t score;
    std::string name;
};

// Examples from the table: "1;2;3" splits at the first ';' and gives 1 and "2;3". "42 ;Blank" is
// accepted, but "4 2;Split" is not. A number outside int32 gives 0 and an empty name.
TEST_F(ScoreFileTest, MalformedPlacesReadAsWhatTheyHoldNotAsLeftovers) {
    const ValueCase cases[] = {
        {"777", 777, ""},
        {"garbage", 0, ""},
        {"-12", -12, ""},
        {"abc;Bob", 0, ""},
        {";Bob", 0, ""},
        {"5;", 5, ""},
        {"1;2;3", 1, "2;3"},
        {"2147483647;Max", INT_MAX, "Max"},
        {"-2147483648;Min", INT_MIN, "Min"},
        {"2147483648;Over", 0, ""},
        {"-2147483649;Under", 0, ""},
        {"99999999999999999999999;Big", 0, ""},
        {"12.5;Fraction", 0, ""},
        {"0x10;Hex", 0, ""},
        {"-;Sign", 0, ""},
        {"+7;Plus", 7, "Plus"},
        {"42 ;Blank", 42, "Blank"},
        {"4 2;Split", 0, ""},
    };
    for (const ValueCase& c : cases) {
        // A full table of "Stale" places is loaded first, so a value that fails to parse shows 0
        // and an empty name rather than what the previous load left behind.
        LoadFrom(HiScoresSection(Places(5, {"Stale", 4242})));
        LoadFrom("[HiScores]\nScore1=" + c.value + "\n");
        ASSERT_EQ(ScoreCount, 1) << c.value;
        EXPECT_EQ(Place(HighScores[1].Name, HighScores[1].Score), Place(c.name, c.score)) << c.value;
    }
}

struct EncodingCase {
    const char* what;
    std::string stored;
    std::string shown;
};

TEST_F(ScoreFileTest, NamesThatAreNotUtf8AreReadAsWindows1252) {
    const EncodingCase cases[] = {
        {"Latin letters", "J\xFCrgen Caf\xE9", "J\xC3\xBCrgen Caf\xC3\xA9"},
        {"the euro sign and quotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"the last code", "\xFF\x9F", "\xC3\xBF\xC5\xB8"},
        {"undefined codes", "a\x81\x8D\x8F\x90\x9D", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"valid UTF-8 stays", "J\xC3\xBCrgen \xF0\x9F\x9A\x80", "J\xC3\xBCrgen \xF0\x9F\x9A\x80"},
        {"valid then invalid: all of it is 1252", "\xC3\xA9t\xE9", "\xC3\x83\xC2\xA9t\xC3\xA9"},
        {"overlong forms", "\xC0\xAF \xE0\x80\xAF", "\xC3\x80\xC2\xAF \xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"},
        {"an unfinished character in a short value", "ab\xC3", "ab\xC3\x83"},
    };
    // A name that is not well-formed UTF-8 as a whole is converted byte by byte. A well-formed one
    // is kept as it is.
    for (const EncodingCase& c : cases) {
        LoadFrom("[HiScores]\nScore1=1;" + c.stored + "\n");
        EXPECT_EQ(HighScores[1].Name, c.shown) << c.what;
    }
    // The next entry writes the whole table, the old name in UTF-8.
    LoadFrom("[HiScores]\nScore1=5;J\xFCrgen\n");
    AddHighScore("Ann", 1);
    EXPECT_EQ(Slurp(ini_), "[HiScores]\nScore1=5;J\xC3\xBCrgen\nScore2=1;Ann\n");
}

TEST_F(ScoreFileTest, AValueCutByTheReadLosesOnlyTheSplitCharacter) {
    std::string name;
    // This builds 400 bytes of two-byte pairs. The cut keeps 250 of them, which is 125 whole
    // pairs.
    for (int i = 0; i < 200; ++i) name += "\xC3\xA9";
    LoadFrom("[HiScores]\nScore1=12;" + name + "\n");
    // 254 characters are read: "12;" and 251 bytes of name, the last of them half an e-acute.
    EXPECT_EQ(HighScores[1].Name, name.substr(0, 250));
}

TEST_F(ScoreFileTest, GarbageInTheSectionIsSurvivedAndTheNextEntryIsClean) {
    std::mt19937 random(3);
    std::string garbage;
    // The fixed seed 3 gives 32 KiB of random bytes. Removing '[' keeps any of it from starting a
    // new section, and the ASSERT below depends on this seed.
    for (int i = 0; i < 32 * 1024; ++i) garbage += static_cast<char>(random() & 0xFF);
    std::erase(garbage, '[');  // keep it inside the section
    const std::string options = "[Options]\nGameSpeed=10\n";
    const std::string file = "[HiScores]\n" + garbage + "\n" + options;
    LoadFrom(file);
    ASSERT_EQ(ScoreCount, 0) << "this seed's garbage holds no place key";

    AddHighScore("Ann", 10);
    // Taking out the single new line gives back the original file byte for byte, so the garbage
    // and the options survive the write unchanged.
    EXPECT_EQ(WithoutLine(Slurp(ini_), "Score1=10;Ann\n"), file);
    EXPECT_EQ(Reloaded(), (Places{{"Ann", 10}}));
    EXPECT_EQ(ReadKey(ini_, "Options", "GameSpeed"), "10");
}

TEST_F(ScoreFileTest, HugeValuesAndThousandsOfKeysAreReadAsFarAsTheyGo) {
    std::string file = "[Options]\nGameSpeed=10\n[HiScores]\n";
    // These 5000 keys are not Score keys, so the loader passes over them.
    for (int i = 0; i < 5000; ++i) file += "Key" + std::to_string(i) + "=" + std::to_string(i) + ";x\n";
    const std::string hugeName(1 << 18, 'n');
    file += "Score1=5;" + hugeName + "\n";
    file += "Score2=" + std::string(1 << 18, '9') + ";digits\n";
    file += "Score3=" + std::string("4;\x01\x02\x7F\x00\xFE", 7) + "\n";
    file += "Score4=3;ok\nScore5=2;fine\nScore6=1;never read\n";
    LoadFrom(file);
    ASSERT_EQ(ScoreCount, 5);
    // The read is cut at 254 characters, and "5;" uses 2 of them, so the 262144-byte name keeps
    // 252.
    EXPECT_EQ(HighScores[1].Name, hugeName.substr(0, 254 - 2));
    EXPECT_EQ(Place(HighScores[2].Name, HighScores[2].Score), Place("", 0)) << "cut before its ';'";
    EXPECT_EQ(HighScores[4].Name, "ok");

    AddHighScore("Top", 100);
    const std::string after = Slurp(ini_);
    EXPECT_LT(after.size(), file.size() - 2 * hugeName.size() + 1000) << "the huge values are rewritten short";
    // 33 is the length of the expected prefix: 9 + 1 + 12 + 1 + 10 characters.
    EXPECT_EQ(after.substr(0, 33), "[Options]\nGameSpeed=10\n[HiScores]");
    EXPECT_NE(after.find("Key4999=4999;x\n"), std::string::npos);
    EXPECT_EQ(Reloaded()[0], Place("Top", 100));
    const Places table = Reloaded();
    ASSERT_EQ(table.size(), 5u);
    // Control bytes are valid UTF-8 and kept; the NUL becomes a blank in the file.
    EXPECT_EQ(table[2].first, std::string("\x01\x02\x7F \xC3\xBE", 6));
}

TEST_F(ScoreFileTest, AnyBytesInANameLoadAndSaveWithoutHarm) {
    // Three places share the byte values, so that no value is cut by the read.
    std::string file = "[HiScores]\n";
    // The byte values are split into three ranges (127, 64 and 64 bytes, less CR and LF). Each
    // value stays under the 254-character read: for example "3;x" plus 125 bytes plus "y" is 129.
    const int ranges[][2] = {{1, 0x80}, {0x80, 0xC0}, {0xC0, 0x100}};
    for (int place = 0; place < 3; ++place) {
        std::string name;
        for (int b = ranges[place][0]; b < ranges[place][1]; ++b) {
            if (b != '\n' && b != '\r') name += static_cast<char>(b);
        }
        // The scores 3, 2 and 1 keep the places in the order they were written. The "x" and "y"
        // around each name keep its edge bytes from being trimmed.
        file += "Score" + std::to_string(place + 1) + "=" + std::to_string(3 - place) + ";x" + name + "y\n";
    }
    LoadFrom(file);
    ASSERT_EQ(ScoreCount, 3);
    const Places shown = TableInMemory();
    // A score of 0 puts "Next" last, so the expected table is the one loaded plus one entry at the
    // end.
    AddHighScore("Next", 0);
    Places expected = shown;
    expected.emplace_back("Next", 0);
    EXPECT_EQ(Reloaded(), expected) << "the converted names save as valid UTF-8";
}

}  // namespace
