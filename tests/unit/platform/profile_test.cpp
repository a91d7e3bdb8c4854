/*
 * Tests the settings-file reader and writer by their effects on real files. Each test builds a
 * file's bytes in a fresh temporary folder, calls the one-key read, the one-key write or a batch,
 * and then compares the file's bytes and the folder's listing. The fixture makes a folder per test
 * and gives back owner permissions before removing it, so cases that lock folders or files still
 * clean up; subclasses change only the base folder. Writes that must run as another user, under a
 * file-size limit or be killed part-way run in a forked child that reports through its exit
 * status. A seeded generator keeps a model of what each key should read, and checks that writes
 * change only their own key while keeping every other line and the file's line endings.
 */
#include "platform/profile.h"
#include "profile_calls.h"
#include "file_bytes.h"
#include "utf16_bytes.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using profile_calls::ReadOne;
using profile_calls::WriteOne;

namespace {

// Passed as the fallback by Read, so a result equal to it shows the lookup fell back and did not
// find a stored value.
const std::string Default = "<default>";

// Reads through a buffer one larger than announced, so a write past size shows.
std::string Read(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& def = Default, std::uint32_t size = 256) {
    // The reader is told size, but the buffer holds size + 1 bytes, all '#'. With size 3 there are
    // four bytes, and a fourth byte written past the announced size would change buffer[3] and
    // fail the last check.
    std::vector<char> buffer(size + 1, '#');
    const std::uint32_t n = ReadOne(section, key, def, buffer.data(), size, file);
    // One byte is always kept for the terminating zero, so a returned length equal to size would
    // mean the zero went past the end; buffer[n] is where that zero must be.
    EXPECT_LT(n, size);
    EXPECT_EQ(buffer[n], '\0');
    EXPECT_EQ(buffer[size], '#');
    return std::string(buffer.data(), n);
}

// Gives each test its own folder made by mkdtemp, and the paths ini_ and dir_ inside it.
class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Base() is virtual so that subclasses can move the folder, for example to /tmp for a
        // child that gave up root, or to memory. mkdtemp fills in the XXXXXX in place, which is
        // why it gets pattern.data() and the result is copied into dir_ afterwards.
        std::string pattern = fs::path(Base()) / "profile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ini_ = dir_ + "/VOIDRAID.INI";
    }
    void TearDown() override {
        std::error_code ignored;
        // Tests set folders and files to modes such as 0555, 0444 or 0. Adding owner_all to the
        // folder first and then to each entry lets the iterator descend and remove_all delete
        // everything. Errors are ignored, so a teardown never fails a test.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(dir_, ignored);
    }

    // By default the test framework's own temporary folder.
    virtual std::string Base() const { return ::testing::TempDir(); }

    std::string dir_;
    std::string ini_;
};

// One file body, the section and key looked up in it, and the value that lookup must return.
struct ReadCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;
};

// Each case pins one parsing rule. Names compare without case and are trimmed, and a value loses
// its blanks and one pair of matching quotes. Only the first section of a given name is searched,
// and the first duplicate key wins.
TEST_F(ProfileFile, ReadFollowsTheProfileRules) {
    const ReadCase cases[] = {
        {"names ignore case", "[Options]\nGameSpeed=12\n", "OPTIONS", "gamespeed", "12"},
        {"blanks and tabs around names and values", " \t[ Options\t]  \n  GameSpeed \t=\t 12  \t\n", "Options",
         "GameSpeed", "12"},
        {"double quotes dropped", "[S]\nK= \"a b \" \n", "S", "K", "a b "},
        {"single quotes dropped", "[S]\nK='x'\n", "S", "K", "x"},
        {"unmatched quotes kept", "[S]\nK=\"x'\n", "S", "K", "\"x'"},
        {"a lone quote kept", "[S]\nK=\"\n", "S", "K", "\""},
        {"an empty value is not the default", "[S]\nK=\nL=1\n", "S", "K", ""},
        {"missing key", "[S]\nOther=1\n", "S", "K", Default},
        {"missing section", "[T]\nK=1\n", "S", "K", Default},
        {"first of duplicate keys", "[S]\nK=1\nk=2\n", "S", "K", "1"},
        {"first of duplicate sections", "[S]\nK=1\n[s]\nK=2\n", "S", "K", "1"},
        {"only the first section of a name is searched", "[S]\nA=1\n[T]\n[S]\nK=2\n", "S", "K", Default},
        {"a section ends at the next heading", "[A]\n[B]\nK=2\n", "A", "K", Default},
        {"a later section is found", "[A]\nK=1\n[B]\nK=2\n", "B", "K", "2"},
        {"keys before any section belong to none", "K=0\n[S]\nX=1\n", "S", "K", Default},
        {"a line without '=' is no key", "[S]\nK\nK=5\n", "S", "K", "5"},
        {"comment lines are skipped", "[S]\n;K=1\n  ; K=3\nK=2\n", "S", "K", "2"},
        {"a comment is no key", "[S]\n;K=1\n", "S", ";K", Default},
        {"'[' without ']' is no heading", "[S]\nK=1\n[T\nK=2\n", "S", "K", "1"},
        {"'[' without ']' opens no section", "[S]\nK=1\n[T\nK=2\n", "T", "K", Default},
        {"text after the heading's ']'", "[S] trailing\nK=1\n", "S", "K", "1"},
        {"CRLF endings", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"no final newline", "[S]\nK=v", "S", "K", "v"},
        {"value keeps inner '=' and ';'", "[S]\nK=a=b;c\n", "S", "K", "a=b;c"},
        {"value bytes outside ASCII kept", "[S]\nK=J\xFCrgen \xE2\x82\xAC\n", "S", "K", "J\xFCrgen \xE2\x82\xAC"},
        {"empty file", "", "S", "K", Default},
    };
    // Put overwrites the same file each time, so every case starts from only its own bytes.
    for (const ReadCase& c : cases) {
        Put(ini_, c.file);
        EXPECT_EQ(Read(ini_, c.section, c.key), c.expected) << c.what;
    }
}

// With no file at all, the default comes back with its trailing blanks dropped; an empty default
// gives an empty result.
TEST_F(ProfileFile, DefaultWhenThereIsNoFileToRead) {
    EXPECT_EQ(Read(ini_, "S", "K"), Default);
    EXPECT_EQ(Read(ini_, "S", "K", "dflt \t "), "dflt") << "trailing blanks of the default are dropped";
    EXPECT_EQ(Read(ini_, "S", "K", ""), "");
    // A folder where the file should be is read as if there were no file.
    fs::create_directory(ini_);
    EXPECT_EQ(Read(ini_, "S", "K"), Default) << "a directory in the file's place";
}

// A value is cut to size - 1 bytes plus the zero: size 3 keeps "ab", size 6 keeps "abcde", and
// size 7 is the first size that holds all six bytes of "abcdef".
TEST_F(ProfileFile, ValuesAreCutToTheBuffer) {
    Put(ini_, "[S]\nK=abcdef\n");
    const struct {
        std::uint32_t size;
        std::string expected;
    } cases[] = {{1, ""}, {3, "ab"}, {6, "abcde"}, {7, "abcdef"}, {100, "abcdef"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Read(ini_, "S", "K", Default, c.size), c.expected) << "size " << c.size;
        // A default is cut the same way: with size 1, substr(0, 0) expects "", and with size 3 it
        // expects "xy".
        EXPECT_EQ(Read(ini_, "S", "Missing", "xyz", c.size), std::string("xyz").substr(0, c.size - 1))
            << "default, size " << c.size;
    }

    // A single char is passed as the buffer with size 0, so any byte written at all would change
    // it.
    char untouched = '#';
    EXPECT_EQ(ReadOne("S", "K", "", &untouched, 0, ini_), 0u);
    EXPECT_EQ(untouched, '#') << "size 0 writes nothing";
}

struct WriteCase {
    const char* what;
    std::optional<std::string> before;  // no file when empty
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

// Each case is a whole file before the write and the whole file after it. This checks where new
// lines go: a missing key goes after the section's last key and before its blank lines, and a new
// section goes after one blank line. It also checks what is kept: spelling, indentation, CRLF and
// comments.
TEST_F(ProfileFile, WriteChangesOnlyTheKeyItWrites) {
    const WriteCase cases[] = {
        {"new file", std::nullopt, "Options", "GameSpeed", "10", "[Options]\nGameSpeed=10\n"},
        {"empty file", "", "Options", "GameSpeed", "10", "[Options]\nGameSpeed=10\n"},
        {"names written trimmed", std::nullopt, " S\t", " K ", "v", "[S]\nK=v\n"},
        {"new section after a blank line", "[HiScores]\nScore1=5;A\n", "Options", "K", "1",
         "[HiScores]\nScore1=5;A\n\n[Options]\nK=1\n"},
        {"no second blank line", "[A]\nx=1\n\n", "B", "K", "1", "[A]\nx=1\n\n[B]\nK=1\n"},
        {"new section in a file without final newline", "[A]\nx=1", "B", "K", "1", "[A]\nx=1\n\n[B]\nK=1\n"},
        {"replaced in place, spelling kept", "[Options]\ngamespeed = 5 \nB=2\n", "OPTIONS", "GameSpeed", "10",
         "[Options]\ngamespeed=10\nB=2\n"},
        {"indentation kept", "[S]\n  K\t= old\n", "S", "k", "new", "[S]\n  K=new\n"},
        {"quoted value replaced", "[S]\nK=\"old\"\n", "S", "K", "new", "[S]\nK=new\n"},
        {"missing key after the last key, before the blank lines", "[Options]\nA=1\n\n\n[HiScores]\nScore1=1;x\n",
         "Options", "B", "2", "[Options]\nA=1\nB=2\n\n\n[HiScores]\nScore1=1;x\n"},
        {"missing key in a section without keys", "[S]\n\n[T]\nA=1\n", "S", "K", "v", "[S]\nK=v\n\n[T]\nA=1\n"},
        {"heading without final newline", "[S]", "S", "K", "v", "[S]\nK=v\n"},
        {"last key without final newline", "[S]\nA=1", "S", "K", "v", "[S]\nA=1\nK=v\n"},
        {"CRLF: key added", "[S]\r\nA=1\r\n", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
        {"CRLF: section added", "[S]\r\nA=1\r\n", "T", "K", "v", "[S]\r\nA=1\r\n\r\n[T]\r\nK=v\r\n"},
        {"CRLF: key replaced", "[S]\r\nK=1\r\nL=2\r\n", "S", "K", "v", "[S]\r\nK=v\r\nL=2\r\n"},
        {"CRLF without final newline", "[S]\r\nA=1", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
        {"first of duplicate keys replaced", "[S]\nK=1\nK=2\n", "S", "K", "v", "[S]\nK=v\nK=2\n"},
        {"key added to the first of duplicate sections", "[S]\nA=1\n[S]\nB=2\n", "s", "K", "v",
         "[S]\nA=1\nK=v\n[S]\nB=2\n"},
        {"comments and noise kept", "; top\n[S]\n; note\nA=1\nnoise\n", "S", "K", "v",
         "; top\n[S]\n; note\nA=1\nK=v\nnoise\n"},
        {"lines before any section kept", "stray=1\n[S]\nA=1\n", "S", "stray", "2", "stray=1\n[S]\nA=1\nstray=2\n"},
        {"an empty value", "[S]\nK=1\n", "S", "K", "", "[S]\nK=\n"},
        {"high scores untouched by the options",
         "[HiScores]\r\nScore1=900;Ann\r\nScore2=5;  Bob\r\n\r\n[Options]\r\nSoundFX_Toggle=0\r\nGameSpeed=10\r\n",
         "Options", "SoundFX_Toggle", "1",
         "[HiScores]\r\nScore1=900;Ann\r\nScore2=5;  Bob\r\n\r\n[Options]\r\nSoundFX_Toggle=1\r\nGameSpeed=10\r\n"},
        {"options untouched by the high scores", "; settings\n[Options]\nSoundFX_Toggle=1\nMusic_Toggle=0\n",
         "HiScores", "Score1", "0;", "; settings\n[Options]\nSoundFX_Toggle=1\nMusic_Toggle=0\n\n[HiScores]\nScore1=0;\n"},
    };
    // Removing the file first lets the std::nullopt cases start with no file at all.
    for (const WriteCase& c : cases) {
        fs::remove(ini_);
        if (c.before) Put(ini_, *c.before);
        EXPECT_TRUE(WriteOne(c.section, c.key, c.value, ini_)) << c.what;
        EXPECT_EQ(Slurp(ini_), c.after) << c.what;
        // Reading back the written value ties the writer's output to the reader's rules.
        EXPECT_EQ(Read(ini_, c.section, c.key), c.value) << c.what;
    }
}

// Each case is a name or value that would read back differently or not at all. Examples are '=' in
// a key, ']' in a section, line breaks, an empty or blank name, a key starting with '[' or ';',
// and a zero byte inside the value.
TEST_F(ProfileFile, WriteRefusesWhatWouldNotReadBack) {
    const struct {
        std::string section, key, value;
    } cases[] = {
        {"S", "K=x", "v"}, {"S]", "K", "v"},     {"S\nT", "K", "v"},   {"S", "K\n", "v"},
        {"S", "K", "a\nb"}, {"S", "K", "a\rb"},  {"", "K", "v"},       {" ", "K", "v"},
        {"S", "", "v"},    {"S", "[K]", "v"},    {"S", ";K", "v"},     {"S", "K", std::string("a\0b", 3)},
    };
    const std::string before = "[S]\nK=1\n";
    Put(ini_, before);
    // Every refusal must return false and leave the bytes exactly as they were before.
    for (const auto& c : cases) {
        EXPECT_FALSE(WriteOne(c.section, c.key, c.value, ini_)) << c.section << "/" << c.key;
        EXPECT_EQ(Slurp(ini_), before);
    }
    // With the file gone, a refused write must also not create an empty file.
    fs::remove(ini_);
    EXPECT_FALSE(WriteOne("S", "K=x", "v", ini_));
    EXPECT_FALSE(fs::exists(ini_)) << "a refused write creates no file";
}

TEST_F(ProfileFile, WritesLeaveNoTemporaryFileAndKeepPermissions) {
    // With umask 022 a new file gets 0644. The old mask is put back at once so that later tests do
    // not inherit it.
    const mode_t oldMask = umask(022);
    ASSERT_TRUE(WriteOne("S", "K", "1", ini_));
    umask(oldMask);
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms(0644)) << "a new file follows the umask";

    // After the file is set to 0640 by hand, five more writes must keep that mode and leave no
    // second name in the folder.
    fs::permissions(ini_, fs::perms(0640));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(WriteOne("S", std::string("K").append(std::to_string(i)), "v", ini_));
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms(0640));
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"VOIDRAID.INI"});
}

// The folder is writable here, so the writer could replace the file with a new one; the test
// requires that it fails instead and keeps the mode 0444.
TEST_F(ProfileFile, ReadOnlyFileIsNotReplaced) {
    const std::string before = "[Options]\nGameSpeed=10\n";
    Put(ini_, before);
    fs::permissions(ini_, fs::perms(0444));
    EXPECT_FALSE(WriteOne("Options", "GameSpeed", "20", ini_));
    EXPECT_EQ(Slurp(ini_), before);
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms(0444));
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"VOIDRAID.INI"});
}

// A leading '@' in link stands for dir_, which makes the link absolute; otherwise the link target
// is used as written.
struct LinkCase {
    const char* what;
    std::string link;                 // what VOIDRAID.INI points to
    std::optional<std::string> real;  // the file at the end of the links, absent when missing
    std::string after;
};

TEST_F(ProfileFile, WriteThroughASymbolicLinkUpdatesItsTarget) {
    const LinkCase cases[] = {
        {"a link to a file", "@/real.ini", "[S]\nK=1\n", "[S]\nK=2\n"},
        {"a relative link", "real.ini", "[S]\nK=1\n", "[S]\nK=2\n"},
        {"a link to a link", "chain", "[S]\nK=1\n", "[S]\nK=2\n"},
        {"a link to nothing yet: the file is created", "@/real.ini", std::nullopt, "[S]\nK=2\n"},
        {"a link into a folder by a relative path", "sub/../real.ini", std::nullopt, "[S]\nK=2\n"},
    };
    // sub must exist so that the target "sub/../real.ini" can be resolved, because the path goes
    // through sub before coming back up.
    fs::create_directory(dir_ + "/sub");
    for (const LinkCase& c : cases) {
        const std::string real = dir_ + "/real.ini";
        fs::remove(ini_);
        fs::remove(real);
        fs::remove(dir_ + "/chain");
        // chain always points at real.ini, so the "chain" case is a link to a link to the file.
        fs::create_symlink(dir_ + "/real.ini", dir_ + "/chain");
        if (c.real) Put(real, *c.real);
        // A relative target is taken from the link's own folder, here dir_.
        fs::create_symlink(c.link.starts_with('@') ? dir_ + c.link.substr(1) : c.link, ini_);
        // The name stays a link and the text lands in real.ini. The listing shows that no new name
        // was made beside them, not even for a target that did not exist yet.
        ASSERT_TRUE(WriteOne("S", "K", "2", ini_)) << c.what;
        EXPECT_TRUE(fs::is_symlink(ini_)) << c.what;
        EXPECT_EQ(Slurp(real), c.after) << c.what;
        EXPECT_EQ(Read(ini_, "S", "K"), "2") << c.what;
        EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"VOIDRAID.INI", "chain", "real.ini", "sub"}))
            << c.what;
    }

    fs::remove(ini_);
    fs::remove(dir_ + "/chain");
    // VOIDRAID.INI and chain point at each other, so following them never reaches a file; the
    // write must fail and leave the link as it is.
    fs::create_symlink(dir_ + "/chain", ini_);
    fs::create_symlink(ini_, dir_ + "/chain");
    EXPECT_FALSE(WriteOne("S", "K", "2", ini_)) << "links round in a circle";
    EXPECT_TRUE(fs::is_symlink(ini_));
}

// Both a folder in the file's place and a path whose folder does not exist must fail, and the
// folder stays a folder.
TEST_F(ProfileFile, SomethingElseInTheFilesPlaceIsLeftAlone) {
    fs::create_directory(ini_);
    EXPECT_FALSE(WriteOne("S", "K", "1", ini_));
    EXPECT_TRUE(fs::is_directory(ini_));
    EXPECT_FALSE(WriteOne("S", "K", "1", dir_ + "/missing/VOIDRAID.INI"));
}

// Runs a write in a child process, optionally as an unprivileged user and with a file-size limit,
// so that failures root would never see can be provoked. Returns the write's result.
std::optional<bool> WriteInChild(const std::string& file, const std::string& value, bool unprivileged,
                                 rlim_t sizeLimit = RLIM_INFINITY) {
    // Returns nothing when fork fails or the child does not exit normally with 0 or 1; exit status
    // 3 is kept for a setup step that failed.
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        // Drops to user and group 65534 only when running as root; a non-root run is already
        // unprivileged. setgid comes first, because after setuid the process may no longer change
        // its group.
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (sizeLimit != RLIM_INFINITY) {
            // With SIGXFSZ ignored, writing past the limit makes the write call fail with an error
            // instead of killing the child, so the writer can report the failure.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{sizeLimit, sizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        }
        // Exit status 1 means the write succeeded and 0 means it failed; the parent turns 1 back
        // into true.
        _exit(WriteOne("Options", "GameSpeed", value, file) ? 1 : 0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

struct FailedWriteCase {
    const char* what;
    fs::perms dirPerms;
    fs::perms filePerms;
    bool unprivileged;
    rlim_t sizeLimit;
};

// The 100000-byte value makes the new file larger than the 4096-byte limit in the two limited
// cases.
TEST_F(ProfileFile, FailedWriteLeavesTheOriginalIntact) {
    const std::string before = "[HiScores]\nScore1=900;Ann\n[Options]\nGameSpeed=10\n";
    const std::string bigValue(100000, '7');
    const FailedWriteCase cases[] = {
        {"read-only file in a read-only directory", fs::perms(0555), fs::perms(0444), true, RLIM_INFINITY},
        {"read-only directory, no room for the longer file", fs::perms(0555), fs::perms(0666), true, 4096},
        {"unreadable file in a writable directory", fs::perms(0777), fs::perms(0), true, RLIM_INFINITY},
        {"disk full while writing", fs::perms(0755), fs::perms(0644), false, 4096},
    };
    // dir_ must stay reachable for a child that dropped to user 65534.
    fs::permissions(dir_, fs::perms(0755));
    for (const FailedWriteCase& c : cases) {
        const std::string sub = dir_ + "/case";
        const std::string file = sub + "/VOIDRAID.INI";
        fs::create_directory(sub);
        Put(file, before);
        fs::permissions(file, c.filePerms);
        // The folder's mode is set last, because a 0555 folder would not let Put create the file.
        fs::permissions(sub, c.dirPerms);

        const std::optional<bool> wrote = WriteInChild(file, bigValue, c.unprivileged, c.sizeLimit);
        ASSERT_TRUE(wrote.has_value()) << c.what << ": the child could not run";
        EXPECT_FALSE(*wrote) << c.what;

        // The modes are opened again so that the parent can read the file back and remove the
        // folder; owner_read is added for the case with mode 0.
        fs::permissions(sub, fs::perms(0755));
        fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(Slurp(file), before) << c.what;
        // A single name in the listing shows that no temporary file was left after the failure.
        EXPECT_EQ(Entries(sub), std::vector<std::string>{"VOIDRAID.INI"}) << c.what;
        fs::remove_all(sub);
    }
}

// stat follows links, so a path through a link gives the target's inode. 0 stands for no file.
ino_t Inode(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

struct InPlaceCase {
    const char* what;
    fs::perms filePerms;
    std::optional<std::string> before;  // no file when absent
    std::string value;
    rlim_t sizeLimit;
    std::optional<std::string> after;  // the write fails when absent, and the file stays as before
};

// Under /tmp, which an unprivileged child can reach whatever folder the tests are given.
class ProfileAsPlayer : public ProfileFile {
protected:
    // Under /tmp, which an unprivileged child can reach.
    std::string Base() const override { return "/tmp"; }
};

// A folder the player may not write, holding a file the player may: the file is rewritten in
// place. Run as an unprivileged user, since root may write any folder.
TEST_F(ProfileAsPlayer, WhereTheFolderTakesNoNewFileTheFileIsWrittenInPlace) {
    const std::string before = "; mine\n[Options]\nGameSpeed=10\nMusic_Toggle=1\n";
    // A case with after unset must fail, and the file must stay as it was before.
    const InPlaceCase cases[] = {
        {"same length", fs::perms(0666), before, "20", RLIM_INFINITY,
         "; mine\n[Options]\nGameSpeed=20\nMusic_Toggle=1\n"},
        {"longer", fs::perms(0666), before, "1000", RLIM_INFINITY,
         "; mine\n[Options]\nGameSpeed=1000\nMusic_Toggle=1\n"},
        {"shorter", fs::perms(0666), before, "", RLIM_INFINITY, "; mine\n[Options]\nGameSpeed=\nMusic_Toggle=1\n"},
        {"longer than the disk takes", fs::perms(0666), before, std::string(8192, '7'), 4096, std::nullopt},
        {"a read-only file", fs::perms(0444), before, "20", RLIM_INFINITY, std::nullopt},
        {"no file to write in", fs::perms(0666), std::nullopt, "20", RLIM_INFINITY, std::nullopt},
    };
    // 0755 lets the child reach sub and the link made in dir_.
    fs::permissions(dir_, fs::perms(0755));
    const std::string sub = dir_ + "/locked";
    const std::string file = sub + "/VOIDRAID.INI";
    for (const InPlaceCase& c : cases) {
        fs::create_directory(sub);
        if (c.before) {
            Put(file, *c.before);
            fs::permissions(file, c.filePerms);
        }
        const ino_t inode = Inode(file);
        // From here on, no new name can be made in sub, so a write can only change the existing
        // file.
        fs::permissions(sub, fs::perms(0555));
        // Through a link from a writable folder, as well as directly.
        for (const std::string& path : {file, dir_ + "/link.ini"}) {
            fs::remove(dir_ + "/link.ini");
            fs::create_symlink(file, dir_ + "/link.ini");
            if (c.before) {
                // The folder is opened only while the original text is put back, and closed again
                // before the child writes.
                fs::permissions(sub, fs::perms(0755));
                Put(file, *c.before);
                fs::permissions(sub, fs::perms(0555));
            }
            const std::optional<bool> wrote = WriteInChild(path, c.value, true, c.sizeLimit);
            ASSERT_TRUE(wrote.has_value()) << c.what << ": the child could not run";
            EXPECT_EQ(*wrote, c.after.has_value()) << c.what << " via " << path;
            if (c.before) {
                EXPECT_EQ(Slurp(file), c.after.value_or(*c.before)) << c.what << " via " << path;
                // An unchanged inode shows that the file was rewritten in place and not replaced
                // by a new file.
                EXPECT_EQ(Inode(file), inode) << c.what << ": the file was replaced";
            }
            // In the case with no file to write in, the folder must still be empty: a new file
            // cannot be created there.
            EXPECT_EQ(Entries(sub), c.before ? std::vector<std::string>{"VOIDRAID.INI"}
                                                      : std::vector<std::string>{})
                << c.what;
            EXPECT_TRUE(fs::is_symlink(dir_ + "/link.ini"));
        }
        fs::permissions(sub, fs::perms(0755));
        fs::remove_all(sub);
    }
}

// The same under kills at random moments: the old file, the new one, or the new one with blanks
// at its end where it was cut short, which reads as the new one.
TEST_F(ProfileAsPlayer, AKilledWriteInPlaceLeavesAWholeFile) {
    const std::string head = "; mine\n[Options]\nGameSpeed=";
    const std::string tail = "\n[HiScores]\nScore1=5;Ann\n";
    const struct {
        const char* what;
        std::string before, value;
    } cases[] = {{"longer", "10", std::string(300, '7')}, {"shorter", std::string(300, '7'), "10"}};
    // A folder the player may not write, so the child can only write in place.
    fs::permissions(dir_, fs::perms(0555));
    std::mt19937 random(5);
    for (const auto& c : cases) {
        const std::string before = head + c.before + tail;
        const std::string after = head + c.value + tail;
        // Resets the file to the old text with mode 0666 and forks a child that writes as user
        // 65534. It returns at once, so the caller decides whether to wait or to kill.
        const auto run = [&] {
            fs::permissions(dir_, fs::perms(0755));
            Put(ini_, before);
            fs::permissions(ini_, fs::perms(0666));
            fs::permissions(dir_, fs::perms(0555));
            const pid_t pid = fork();
            if (pid == 0) {
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
                _exit(WriteOne("Options", "GameSpeed", c.value, ini_) ? 0 : 1);
            }
            return pid;
        };
        // Three runs without a kill measure the longest time a full write takes, and also check
        // that it ends with the new text.
        std::chrono::steady_clock::duration whole{};
        for (int i = 0; i < 3; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const pid_t pid = run();
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": the write failed";
            ASSERT_EQ(Slurp(ini_), after) << c.what;
            whole = std::max(whole, std::chrono::steady_clock::now() - start);
        }
        int old = 0, changed = 0;
        // Random moments until both outcomes have come, so that a run proves both.
        for (int round = 0; round < 150 || ((old == 0 || changed == 0) && round < 1500); ++round) {
            const pid_t pid = run();
            // Sleeps for 0 to 999/800 of the measured time, so some kills land after the write has
            // finished. For example, with whole = 8 ms and a draw of 400, the sleep is 4 ms.
            std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(whole) *
                                        (random() % 1000) / 800);
            kill(pid, SIGKILL);
            ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
            const std::string now = Slurp(ini_);
            // The new text followed only by spaces. A finished write also passes, because
            // find_first_not_of at the end gives npos.
            const bool blankEnd =
                now.starts_with(after) && now.find_first_not_of(' ', after.size()) == std::string::npos;
            ASSERT_TRUE(now == before || blankEnd) << c.what << ", round " << round << ":\n" << now;
            // Even a killed write must leave no temporary name behind.
            ASSERT_EQ(Entries(dir_), std::vector<std::string>{"VOIDRAID.INI"});
            (now == before ? old : changed) += 1;
        }
        EXPECT_GT(old, 0) << c.what << ": no kill came before the write";
        EXPECT_GT(changed, 0) << c.what << ": no kill came after the write began";
    }
}

// Le and Be pass false and true as the second argument of Utf16; the cases label them as little
// end first and big end first.
std::string Le(std::u16string_view text) { return Utf16(text, false); }
std::string Be(std::u16string_view text) { return Utf16(text, true); }

struct EditorCase {
    const char* what;
    std::string before;
    std::string score1;  // what Score1 reads before the write
    std::string after;   // once Score2 is written "7;Zo\xC3\xAB"
};

// A read gives UTF-16 values back as UTF-8, for example 9;J\xC3\xBCrgen. A write stores its UTF-8
// value back in the file's own encoding and keeps the byte-order mark, the line ends, a lone
// surrogate and an odd last byte.
TEST_F(ProfileFile, FilesOfOtherEditorsReadAlikeAndKeepTheirForm) {
    const EditorCase cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF[HiScores]\r\nScore1=9;Ann\r\n[Options]\r\nGameSpeed=10\r\n", "9;Ann",
         "\xEF\xBB\xBF[HiScores]\r\nScore1=9;Ann\r\nScore2=7;Zo\xC3\xAB\r\n[Options]\r\nGameSpeed=10\r\n"},
        {"UTF-16 little end first", Le(u"\uFEFF[HiScores]\r\nScore1=9;J\u00FCrgen \u20AC\r\n"),
         "9;J\xC3\xBCrgen \xE2\x82\xAC",
         Le(u"\uFEFF[HiScores]\r\nScore1=9;J\u00FCrgen \u20AC\r\nScore2=7;Zo\u00EB\r\n")},
        {"UTF-16 big end first", Be(u"\uFEFF[HiScores]\r\nScore1=9;\U0001F680\r\n"), "9;\xF0\x9F\x9A\x80",
         Be(u"\uFEFF[HiScores]\r\nScore1=9;\U0001F680\r\nScore2=7;Zo\u00EB\r\n")},
        {"UTF-16, the section added", Le(u"\uFEFF[Options]\r\nGameSpeed=10\r\n"), "<default>",
         Le(u"\uFEFF[Options]\r\nGameSpeed=10\r\n\r\n[HiScores]\r\nScore2=7;Zo\u00EB\r\n")},
        {"UTF-16, a lone surrogate and an odd last byte kept",
         Le(u"\uFEFF; \xD800!\r\n[HiScores]\r\nScore1=9;A\r\n") + "\x01", "9;A",
         Le(u"\uFEFF; \xD800!\r\n[HiScores]\r\nScore1=9;A\r\nScore2=7;Zo\u00EB\r\n") + "\x01"},
        {"UTF-16 without a final line end", Le(u"\uFEFF[HiScores]\nScore1=9;A"), "9;A",
         Le(u"\uFEFF[HiScores]\nScore1=9;A\nScore2=7;Zo\u00EB\n")},
        {"CR line ends", "[HiScores]\rScore1=9;Ann\r[Options]\rGameSpeed=10\r", "9;Ann",
         "[HiScores]\rScore1=9;Ann\rScore2=7;Zo\xC3\xAB\r[Options]\rGameSpeed=10\r"},
        {"CR line ends, the section added", "[Options]\rGameSpeed=10", "<default>",
         "[Options]\rGameSpeed=10\r\r[HiScores]\rScore2=7;Zo\xC3\xAB\r"},
        {"a mark alone", "\xEF\xBB\xBF", "<default>", "\xEF\xBB\xBF[HiScores]\nScore2=7;Zo\xC3\xAB\n"},
    };
    for (const EditorCase& c : cases) {
        Put(ini_, c.before);
        EXPECT_EQ(Read(ini_, "HiScores", "Score1"), c.score1) << c.what;
        ASSERT_TRUE(WriteOne("HiScores", "Score2", "7;Zo\xC3\xAB", ini_)) << c.what;
        EXPECT_EQ(Slurp(ini_), c.after) << c.what;
        EXPECT_EQ(Read(ini_, "HiScores", "Score2"), "7;Zo\xC3\xAB") << c.what;
    }

    // The byte 0xFF is not valid UTF-8, so it is stored in the UTF-16 file as U+FFFD, between the
    // kept 'a' and 'b'.
    Put(ini_, Le(u"\uFEFF[S]\r\n"));
    ASSERT_TRUE(WriteOne("S", "K", "a\xFF" "b", ini_));
    EXPECT_EQ(Slurp(ini_), Le(u"\uFEFF[S]\r\nK=a\uFFFDb\r\n")) << "bytes that are not UTF-8";
}

// Set only queues changes; the file changes at Commit and not before.
TEST_F(ProfileFile, ABatchReachesTheFileInOneStep) {
    const std::string before = "[HiScores]\nScore1=5;Old\n\n[Options]\nGameSpeed=10\n";
    Put(ini_, before);
    {
        platform::ProfileBatch batch(ini_);
        EXPECT_TRUE(batch.Set("HiScores", "Score1", "9;New"));
        EXPECT_TRUE(batch.Set("HiScores", "Score2", "5;Old"));
        // A key that could not read back is refused by Set itself, so it never reaches the commit.
        EXPECT_FALSE(batch.Set("HiScores", "Bad=", "1")) << "refused at once";
        EXPECT_EQ(Slurp(ini_), before) << "nothing before the commit";
        EXPECT_EQ(Read(ini_, "HiScores", "Score1"), "5;Old");
        EXPECT_EQ(batch.Commit(), "");
        EXPECT_EQ(Slurp(ini_), "[HiScores]\nScore1=9;New\nScore2=5;Old\n\n[Options]\nGameSpeed=10\n");
        // A second Commit with nothing queued still reports success.
        EXPECT_EQ(batch.Commit(), "") << "nothing left to write";
        // This change is never committed; destroying the batch drops it, as the read after the
        // block shows.
        EXPECT_TRUE(batch.Set("HiScores", "Score3", "1;Late"));
    }
    EXPECT_EQ(Read(ini_, "HiScores", "Score3"), Default) << "a batch dropped uncommitted writes nothing";
}

// The folder-relative path, how to spoil it, and the exact reason Commit must return. An empty
// reason means success.
struct BatchFailureCase {
    const char* what;
    const char* path;  // in a folder of its own
    std::function<void(const std::string& file)> prepare;
    std::string reason;
};

TEST_F(ProfileFile, AFailedBatchSaysWhyInPlainWords) {
    const BatchFailureCase cases[] = {
        {"read-only file", "VOIDRAID.INI",
         [](const std::string& f) { Put(f, "[S]\n"), fs::permissions(f, fs::perms(0444)); }, "the file is read-only"},
        {"a folder in its place", "VOIDRAID.INI", [](const std::string& f) { fs::create_directory(f); },
         "a folder stands in its place"},
        {"a missing folder", "gone/VOIDRAID.INI", [](const std::string&) {}, "its folder does not exist"},
        {"a FIFO in its place", "VOIDRAID.INI", [](const std::string& f) { mkfifo(f.c_str(), 0666); },
         "it is not a plain file"},
    };
    for (const BatchFailureCase& c : cases) {
        const std::string sub = dir_ + "/case";
        const std::string file = sub + "/" + c.path;
        fs::create_directory(sub);
        c.prepare(file);
        // The listing is taken before the commit, so any name the commit adds shows up as a
        // difference.
        const std::vector<std::string> entries = Entries(sub);
        platform::ProfileBatch batch(file);
        ASSERT_TRUE(batch.Set("S", "K", "1"));
        EXPECT_EQ(batch.Commit(), c.reason) << c.what;
        EXPECT_EQ(Entries(sub), entries) << c.what << ": nothing left behind";
        // Gives the folder back its owner rights, so that remove_all can delete what the case
        // made.
        fs::permissions(sub, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(sub);
    }
}

// A half-written file with mode 0600 already stands at the temporary name. The write must still
// succeed, keep the real file's 0640 and not the leftover's mode, and leave only one name.
TEST_F(ProfileFile, ATemporaryFileLeftByAKilledWriteIsTakenOver) {
    const std::string leftover = dir_ + "/.VOIDRAID.INI.new";
    Put(ini_, "[S]\nK=1\n");
    fs::permissions(ini_, fs::perms(0640));
    Put(leftover, "half a fi");
    fs::permissions(leftover, fs::perms(0600));
    ASSERT_TRUE(WriteOne("S", "K", "2", ini_));
    EXPECT_EQ(Slurp(ini_), "[S]\nK=2\n");
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms(0640));
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"VOIDRAID.INI"});
}

// Writer w's key k.
std::string KeyOf(int w, int k) {
    // For example w = 2 and k = 14 give "K2_14", a different key for each writer and each of its
    // keys.
    std::string key = "K";
    key.append(std::to_string(w)).append("_").append(std::to_string(k));
    return key;
}

// Four processes each write 15 keys into the same section at the same time. All 60 keys must read
// back afterwards, so no write may rewrite the file from a copy that misses another writer's key.
TEST_F(ProfileFile, WritersAtTheSameTimeLoseNothing) {
    constexpr int Writers = 4;
    constexpr int KeysEach = 15;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int k = 0; k < KeysEach; ++k) {
                // ok is on the right, so one failure does not stop the writer's later keys from
                // being written.
                ok = WriteOne("S", KeyOf(w, k), "v", ini_) && ok;
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < Writers; ++w) {
        for (int k = 0; k < KeysEach; ++k) {
            EXPECT_EQ(Read(ini_, "S", KeyOf(w, k)), "v") << w << "/" << k;
        }
    }
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"VOIDRAID.INI"});
}

TEST_F(ProfileFile, BinaryGarbageNeitherCrashesNorIsLost) {
    std::mt19937 random(7);
    // 64 KiB of seeded random bytes. The second variant removes every '\n' and '[', leaving one
    // long line with no heading.
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage) c = static_cast<char>(random() & 0xFF);
    const std::string variants[] = {garbage, [&] {
                                        std::string noLines = garbage;
                                        std::erase(noLines, '\n');
                                        std::erase(noLines, '[');
                                        return noLines;
                                    }()};
    for (const std::string& before : variants) {
        Put(ini_, before);
        EXPECT_EQ(Read(ini_, "Options", "GameSpeed"), Default);
        ASSERT_TRUE(WriteOne("Options", "GameSpeed", "10", ini_));
        EXPECT_EQ(Read(ini_, "Options", "GameSpeed"), "10");
        const std::string after = Slurp(ini_);
        // The new section is added after the garbage, so the original bytes remain the start of
        // the file.
        EXPECT_EQ(after.substr(0, before.size()), before) << "the garbage stays as it was";
        ASSERT_TRUE(WriteOne("Options", "GameSpeed", "20", ini_));
        // "20" is as long as "10", so an equal size shows that the second write replaced the key
        // instead of adding it again.
        EXPECT_EQ(Slurp(ini_).size(), after.size()) << "the second write replaces the first";
    }
}

// Many or large writes: in memory where possible, so the disk's flushes do not set the pace.
class ProfileInMemory : public ProfileFile {
protected:
    // /dev/shm is memory-backed when it exists; otherwise the usual temporary folder is used.
    std::string Base() const override { return fs::is_directory("/dev/shm") ? "/dev/shm" : ::testing::TempDir(); }
};

TEST_F(ProfileInMemory, HugeFilesAndLongLinesStayFast) {
    std::string big;
    // 2000 sections of 10 keys each, followed by a 512 KiB value.
    for (int s = 0; s < 2000; ++s) {
        big += "[Section" + std::to_string(s) + "]\n";
        for (int k = 0; k < 10; ++k) big += "Key" + std::to_string(k) + "=some value " + std::to_string(k) + "\n";
    }
    const std::string longValue(512 * 1024, 'x');
    big += "[Options]\nLong=" + longValue + "\nGameSpeed=10\n";
    Put(ini_, big);
    // As big as a settings file may be.
    ASSERT_GT(big.size(), 800u * 1024);
    ASSERT_LE(big.size(), platform::ProfileSizeLimit);

    // Processor time, which a busy machine does not stretch: about 0.005 s here (0.05 s with the
    // sanitizers); a pass that went over the file once per line or per byte would take minutes.
    const std::clock_t start = std::clock();
    EXPECT_EQ(Read(ini_, "Options", "GameSpeed"), "10");
    // Read's buffer is 256 bytes, so 255 of the long value come back.
    EXPECT_EQ(Read(ini_, "Options", "Long"), longValue.substr(0, 255));
    // Lower-case names find the mixed-case section and key.
    EXPECT_EQ(Read(ini_, "section1999", "key9"), "some value 9");
    ASSERT_TRUE(WriteOne("Options", "Long", "short", ini_));
    ASSERT_TRUE(WriteOne("Section0", "Key0", "changed", ini_));
    EXPECT_EQ(Read(ini_, "Options", "GameSpeed"), "10");
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 3.0) << "five passes over a file near the size limit";

    EXPECT_EQ(Read(ini_, "Options", "Long"), "short");
    EXPECT_EQ(Read(ini_, "Section0", "Key0"), "changed");
    EXPECT_EQ(Read(ini_, "Section0", "Key1"), "some value 1");
    // The 524288-byte value becomes "short" (5 bytes) and "some value 0" (12 bytes) becomes
    // "changed" (7 bytes); nothing else may change size.
    EXPECT_EQ(Slurp(ini_).size(), big.size() - longValue.size() + 5 - std::string("some value 0").size() + 7);
}

// Random files with a model of what each key should read, then random writes: every written
// key reads back its value, every other key reads what it read before, every other line stays.
class RandomProfile {
public:
    // The same seed always builds the same file and makes the same choices.
    explicit RandomProfile(unsigned seed) : random_(seed) {}

    static constexpr const char* Sections[] = {"Options", "HiScores", "Alpha", "Beta", "Gamma"};
    static constexpr const char* Keys[] = {"GameSpeed", "Score1", "Score2", "K", "Long_Key_Name", "New"};

    // Picks LF or CRLF, sometimes key lines before any heading, and up to seven blocks, each
    // headed by one of the first four section names in mixed case. Only the first block of a name
    // feeds the model, because reads search only that block.
    std::string Build() {
        crlf_ = Pick(2) == 0;
        std::string text;
        const int blocks = Pick(8);
        if (Pick(3) == 0) AddBody(text, nullptr, false);
        for (int b = 0; b < blocks; ++b) {
            const std::string name = Sections[Pick(4)];  // Gamma never stands in a built file
            Line(text, Pad(Mixed(name), "[", "]"));
            const std::string lower = Lower(name);
            // insert reports true only the first time a lower-cased name is seen.
            const bool first = seenSections_.insert(lower).second;
            AddBody(text, &lower, first);
        }
        // One file in four loses its final line end, so the writer must handle a last line without
        // one.
        if (!text.empty() && Pick(4) == 0) text.resize(text.size() - (crlf_ ? 2 : 1));
        return text;
    }

    bool Crlf() const { return crlf_; }
    const std::vector<std::string>& OtherLines() const { return otherLines_; }

    // Looks up both names lower-cased, so any spelling matches; a key or section not in the model
    // should read as Default.
    std::string Expected(const std::string& section, const std::string& key) const {
        const auto s = model_.find(Lower(section));
        if (s == model_.end()) return Default;
        const auto k = s->second.find(Lower(key));
        return k == s->second.end() ? Default : k->second;
    }
    // Reads drop blanks around a value, so the model stores a written value the way a read will
    // return it.
    void Wrote(const std::string& section, const std::string& key, const std::string& value) {
        model_[Lower(section)][Lower(key)] = Trimmed(value);
    }

    // A number from 0 to n - 1 taken from the seeded generator.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // Flips the case of each letter with a chance of one in three; characters that have no case
    // stay as they are.
    std::string Mixed(const std::string& name) {
        std::string out = name;
        for (char& c : out) {
            if (Pick(3) == 0) c = static_cast<char>(std::isupper(static_cast<unsigned char>(c)) ? std::tolower(c)
                                                                                                : std::toupper(c));
        }
        return out;
    }
    // Zero to eleven bytes drawn from an alphabet that includes a blank, ';', and two bytes above
    // 0x7F.
    std::string Value() {
        static const std::string alphabet = "abcXYZ019;,.-_ \xE9\xFC";
        std::string value;
        const int length = Pick(12);
        for (int i = 0; i < length; ++i) value += alphabet[static_cast<std::size_t>(Pick(static_cast<int>(alphabet.size())))];
        return value;
    }

private:
    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    // Removes blanks and tabs at both ends; a value made only of them becomes "".
    static std::string Trimmed(const std::string& s) {
        const std::size_t b = s.find_first_not_of(" \t");
        if (b == std::string::npos) return "";
        return s.substr(b, s.find_last_not_of(" \t") - b + 1);
    }
    // Zero to two blanks, all spaces or all tabs.
    std::string Blanks() { return std::string(static_cast<std::size_t>(Pick(3)), Pick(2) ? ' ' : '\t'); }
    std::string Pad(const std::string& s, const std::string& open, const std::string& close) {
        return Blanks() + open + Blanks() + s + Blanks() + close + Blanks();
    }
    void Line(std::string& text, const std::string& line) { text += line + (crlf_ ? "\r\n" : "\n"); }

    // In each of zero to five lines, two draws in five make a key line, and the rest make a
    // comment, a key without '=' or a garbage line. The last three kinds are recorded as lines
    // that must survive.
    void AddBody(std::string& text, const std::string* section, bool firstOfName) {
        const int lines = Pick(6);
        for (int i = 0; i < lines; ++i) {
            switch (Pick(5)) {
                case 0: case 1: {
                    const std::string key = Keys[Pick(6)];
                    std::string value = Value();
                    std::string stored = value;
                    // One value in three is wrapped in a matching pair of quotes. Its inner blanks
                    // are then kept as they are, since a read removes only the quotes; an unquoted
                    // value is trimmed, as a read would trim it.
                    if (Pick(3) == 0) {
                        stored = (Pick(2) ? "\"" : "'") + value;
                        stored += stored.front();
                    } else {
                        value = Trimmed(value);
                    }
                    Line(text, Blanks() + Mixed(key) + Blanks() + "=" + Blanks() + stored + Blanks());
                    // try_emplace keeps the first of duplicate keys, as reads do. Lines outside a
                    // section, or in a repeated section, never reach the model.
                    if (section && firstOfName) model_[*section].try_emplace(Lower(key), value);
                    break;
                }
                case 2: Other(text, "; comment " + std::to_string(Pick(1000))); break;
                case 3: Other(text, Mixed(Keys[Pick(6)])); break;  // a key without '='
                default: {
                    std::string garbage = "~";
                    const int length = 1 + Pick(40);
                    for (int g = 0; g < length; ++g) {
                        char c = static_cast<char>(Pick(256));
                        // Bytes that could make a key, a heading or a second line are replaced
                        // with a zero byte.
                        if (c == '\n' || c == '\r' || c == '=' || c == '[') c = '\0';
                        garbage += c;
                    }
                    Other(text, garbage);
                }
            }
        }
    }
    // Recorded so that the test can check afterwards that this line is still in the file.
    void Other(std::string& text, const std::string& line) {
        otherLines_.push_back(line);
        Line(text, line);
    }

    std::mt19937 random_;
    bool crlf_ = false;
    std::set<std::string> seenSections_;
    // Section and key names, both lower-cased, mapped to the value a read should return.
    std::map<std::string, std::map<std::string, std::string>> model_;
    std::vector<std::string> otherLines_;
};

TEST_F(ProfileInMemory, RandomFilesAndWritesAgreeWithAModel) {
    // Each seed is its own file and sequence of writes; SCOPED_TRACE names the seed when a check
    // fails.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomProfile profile(seed);
        const std::string built = profile.Build();
        // A file without any line ending yet gets the program's own.
        const bool crlf = profile.Crlf() && built.find('\n') != std::string::npos;
        Put(ini_, built);
        const auto checkAll = [&] {
            for (const char* section : RandomProfile::Sections) {
                for (const char* key : RandomProfile::Keys) {
                    // Each lookup uses a fresh mixed-case spelling, so matching without case is
                    // checked on every read.
                    ASSERT_EQ(Read(ini_, profile.Mixed(section), profile.Mixed(key)), profile.Expected(section, key))
                        << section << "/" << key << "\n" << Slurp(ini_);
                }
            }
        };
        checkAll();
        for (int w = 0; w < 8; ++w) {
            const std::string section = RandomProfile::Sections[profile.Pick(5)];
            const std::string key = RandomProfile::Keys[profile.Pick(6)];
            const std::string value = profile.Value();
            // One write in eight uses a key ending in '=': it must be refused and must change no
            // byte, and the model is left alone.
            if (profile.Pick(8) == 0) {
                const std::string before = Slurp(ini_);
                ASSERT_FALSE(WriteOne(section, key + "=", value, ini_));
                ASSERT_EQ(Slurp(ini_), before);
                continue;
            }
            // The write uses mixed-case names, while the model uses the plain names, which Wrote
            // lower-cases.
            ASSERT_TRUE(WriteOne(profile.Mixed(section), profile.Mixed(key), value, ini_));
            profile.Wrote(section, key, value);
            checkAll();
        }
        const std::string after = Slurp(ini_);
        for (const std::string& line : profile.OtherLines()) {
            EXPECT_NE(after.find(line), std::string::npos) << "lost line: " << line;
        }
        // Every '\n' must follow a '\r' exactly when the file is expected to use CRLF, so the
        // writer never mixes line endings.
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i] == '\n') {
                ASSERT_EQ(i > 0 && after[i - 1] == '\r', crlf) << "line ending at " << i;
            }
        }
    }
}

}  // namespace
