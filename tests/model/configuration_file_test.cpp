/*
 * Saves and loads the timer tables through real files, each test in its own temporary folder. A
 * save must produce exactly the formatted configuration text, leave no stray entry behind, and
 * clear tablesChanged only when it succeeds; a failed save keeps the old file, its content and the
 * flag. A load reports NotFound, Unreadable, RejectedName or Accepted, and only the outcomes shown
 * here change the tables or the flag.
 */
#include "file_bytes.h"
#include "model/configuration_file.h"
#include "model/configuration_text.h"
#include "model/table_operations.h"
#include "temporary_directory.h"
#include "test_programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr TableKind UP = TableKind::CountUp;
constexpr TableKind DOWN = TableKind::CountDown;

// Four filled slots across both tables, among them a name with a trailing blank, one with a comma
// that must be quoted and the last slot, 63; tablesChanged is set so each test can see whether a
// save clears it.
TimerConfiguration sampleConfiguration() {
    TimerConfiguration config;
    tableOf(config, UP)[0] = program("A1", 300, 480, 600, 630, 660, 1);
    tableOf(config, UP)[5] = program("1:30", 0, 30, 90, 120, 150, 0);
    tableOf(config, DOWN)[2] = program("12:30 ", 700, 720, 750, 780, 810, 0);
    tableOf(config, DOWN)[63] = program("A,B", 1, 2, 3, 4, 5, 1);
    config.tablesChanged = true;
    return config;
}

// Files in a directory, to see that no temporary file is left behind.
std::vector<std::string> entriesOf(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ConfigurationFile : public ::testing::Test {
protected:
    TemporaryDirectory dir;
};

TEST_F(ConfigurationFile, WritesTheExactBytesAndReadsThemBack) {
    TimerConfiguration written = sampleConfiguration();
    const std::string path = dir.file("tables.cfg");
    ASSERT_EQ(writeConfigurationFile(written, path), WriteOutcome::Written);
    EXPECT_FALSE(written.tablesChanged);
    const std::string bytes = fileBytes(path);
    EXPECT_EQ(bytes, formatConfigurationText(written));
    EXPECT_EQ(bytes.substr(0, 55), ";Brevik Ticora Configuration file.  Do not modify! \r\n;T");
    // Records are name, flag, then the five times, so program("A1", 300, ..., 660, 1) is written
    // as A1,1,300,...; the unused slot 1 follows as an empty record.
    EXPECT_NE(bytes.find("\r\nA1,1,300,480,600,630,660 \r\n,0,0,0,0,0,0 \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n\"A,B\",1,1,2,3,4,5 \r\n"), std::string::npos);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"tables.cfg"});

    TimerConfiguration read;
    // Set first so the check below shows that an accepted read clears it.
    read.tablesChanged = true;
    EXPECT_EQ(readConfigurationFile(read, path), ReadOutcome::Accepted);
    EXPECT_EQ(read.tables, written.tables);
    EXPECT_FALSE(read.tablesChanged);
}

TEST_F(ConfigurationFile, ReplacesAnOlderLongerFileWhole) {
    const std::string path = dir.file("tables.cfg");
    // The old file is far longer than the new text, so any byte left past the new end would break
    // the equality below.
    writeBytes(path, std::string(100000, 'x'));
    TimerConfiguration config = sampleConfiguration();
    ASSERT_EQ(writeConfigurationFile(config, path), WriteOutcome::Written);
    EXPECT_EQ(fileBytes(path), formatConfigurationText(config));
}

TEST_F(ConfigurationFile, LeftoverTemporaryFilesDoNotBlockASave) {
    const std::string path = dir.file("tables.cfg");
    // Leftovers named tables.cfg.0.tmp to .2.tmp must neither block the save nor be removed or
    // overwritten: 3 leftovers plus tables.cfg make the 4 entries counted below.
    for (int i = 0; i < 3; ++i)
        writeBytes(path + "." + std::to_string(i) + ".tmp", "leftover");
    TimerConfiguration config = sampleConfiguration();
    ASSERT_EQ(writeConfigurationFile(config, path), WriteOutcome::Written);
    EXPECT_EQ(fileBytes(path), formatConfigurationText(config));
    EXPECT_EQ(fileBytes(path + ".0.tmp"), "leftover");
    EXPECT_EQ(entriesOf(dir.path()).size(), 4u);
}

TEST_F(ConfigurationFile, FailedSaveIsReportedAndKeepsTheChangedFlag) {
    writeBytes(dir.file("plain"), "not a folder");
    fs::create_directory(dir.path() / "folder.cfg");
    writeBytes((dir.path() / "folder.cfg" / "inside").string(), "kept");
    // Each path must fail: its parent folder is missing, its parent is a regular file, or a
    // directory already holds the target name.
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"folder that vanished", dir.file("gone") + "/tables.cfg"},
        {"folder that is a file", dir.file("plain") + "/tables.cfg"},
        {"a folder stands in the file's place", dir.file("folder.cfg")},
    };
    for (const auto& c : cases) {
        TimerConfiguration config = sampleConfiguration();
        EXPECT_EQ(writeConfigurationFile(config, c.path), WriteOutcome::NotWritten) << c.what;
        EXPECT_TRUE(config.tablesChanged) << c.what;
    }
    // The failures touched neither the blocking file nor the directory's content and created
    // nothing new in the folder.
    EXPECT_EQ(fileBytes(dir.file("plain")), "not a folder");
    EXPECT_EQ(fileBytes((dir.path() / "folder.cfg" / "inside").string()), "kept");
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"folder.cfg", "plain"}));
}

#ifndef _WIN32
// The disk fills up half-way through a save: the old file must survive.
TEST_F(ConfigurationFile, SaveThatRunsOutOfSpaceLeavesTheOldFileIntact) {
    const std::string path = dir.file("tables.cfg");
    const std::string old = "OLD,1,2,3,4,5,6 \r\n";
    writeBytes(path, old);
    // The soft file-size limit drops to 1000 bytes, below the size of the full formatted text, so
    // the save fails part-way; ignoring SIGXFSZ makes the oversized write return an error instead
    // of ending the process.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1000;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    TimerConfiguration config = sampleConfiguration();
    const WriteOutcome outcome = writeConfigurationFile(config, path);
    // Limit and handler are restored before any check so later file output is not cut short.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(outcome, WriteOutcome::NotWritten);
    EXPECT_TRUE(config.tablesChanged);
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"tables.cfg"});
}

TEST_F(ConfigurationFile, ReplacedFileKeepsItsPermissions) {
    const std::string path = dir.file("tables.cfg");
    writeBytes(path, "old");
    // Only the permission bits are compared, so the replacement must carry over this mode.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    TimerConfiguration config = sampleConfiguration();
    ASSERT_EQ(writeConfigurationFile(config, path), WriteOutcome::Written);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}
#endif

// A read-only file is not replaced behind the user's back.
TEST_F(ConfigurationFile, ReadOnlyFileIsNotReplaced) {
    const std::string path = dir.file("tables.cfg");
    writeBytes(path, "OLD");
#ifdef _WIN32
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
#else
    // The superuser can write despite the 0444 mode, so the save would succeed and prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write any file";
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
#endif
    TimerConfiguration config = sampleConfiguration();
    EXPECT_EQ(writeConfigurationFile(config, path), WriteOutcome::NotWritten);
#ifdef _WIN32
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
    EXPECT_TRUE(config.tablesChanged);
    EXPECT_EQ(fileBytes(path), "OLD");
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"tables.cfg"});
}

TEST_F(ConfigurationFile, MissingFileLeavesTheTablesAsTheCallerLeftThem) {
    // A missing file and a missing folder both count as NotFound; the tables stay default, yet
    // tablesChanged is cleared.
    for (const std::string& path : {dir.file("none.cfg"), dir.file("gone") + "/none.cfg"}) {
        TimerConfiguration config;
        config.tablesChanged = true;
        EXPECT_EQ(readConfigurationFile(config, path), ReadOutcome::NotFound) << path;
        EXPECT_EQ(config.tables, TimerConfiguration().tables);
        EXPECT_FALSE(config.tablesChanged);
    }
}

TEST_F(ConfigurationFile, FileThatCannotBeReadIsNotAnEmptyConfiguration) {
    // A directory in the file's place exists but cannot be read, which must give Unreadable, not
    // an empty accepted configuration, and leave tables and flag as they were.
    fs::create_directory(dir.path() / "x.cfg");
    TimerConfiguration config = sampleConfiguration();
    const TimerConfiguration before = config;
    EXPECT_EQ(readConfigurationFile(config, dir.file("x.cfg")), ReadOutcome::Unreadable);
    EXPECT_EQ(config.tables, before.tables);
    EXPECT_TRUE(config.tablesChanged);
}

TEST_F(ConfigurationFile, FileWithANameTheDeviceCannotShowIsRefused) {
    const std::string path = dir.file("bad.cfg");
    // The first name is acceptable but the six-character second one is not, so the whole file is
    // refused and not even the first record is stored.
    writeBytes(path, "1:30,0,1,2,3,4,5\r\n123456,1,1,2,3,4,5\r\n");
    TimerConfiguration config;
    config.tablesChanged = true;
    EXPECT_EQ(readConfigurationFile(config, path), ReadOutcome::RejectedName);
    EXPECT_EQ(config.tables, TimerConfiguration().tables);
    EXPECT_TRUE(config.tablesChanged);
    EXPECT_STREQ(FILE_OPEN_FAILED_TEXT, "File Open Failed!  Please try a different configuration file.");
    EXPECT_STREQ(FILE_OPEN_FAILED_CAPTION, "File Open Failed");
}

TEST_F(ConfigurationFile, FilesWithNulsAndNoLineEndsAreRead) {
    const std::string path = dir.file("odd.cfg");
    // The explicit length 19 keeps the embedded NULs, which act as line ends. 'A,1,2' means flag 1
    // and first time 2, and the second NUL in a row ends an empty line that fills slot 2.
    writeBytes(path, std::string("A,1,2\0B,0,3\0\0C,1,4", 19));
    TimerConfiguration config;
    EXPECT_EQ(readConfigurationFile(config, path), ReadOutcome::Accepted);
    EXPECT_EQ(tableOf(config, UP)[0], program("A", 2, 0, 0, 0, 0, 1));
    EXPECT_EQ(tableOf(config, UP)[1], program("B", 3, 0, 0, 0, 0, 0));
    EXPECT_EQ(tableOf(config, UP)[2], program("", 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(tableOf(config, UP)[3], program("C", 4, 0, 0, 0, 0, 1));
}

TEST_F(ConfigurationFile, DefaultPathsAreInTheWorkingDirectory) {
    const fs::path previous = fs::current_path();
    // Without a path, saving writes default.cfg and loading looks for Import.txt in the working
    // directory, which is restored before anything is checked.
    fs::current_path(dir.path());
    TimerConfiguration config = sampleConfiguration();
    const WriteOutcome written = writeConfigurationFile(config);
    TimerConfiguration imported;
    const ReadOutcome missing = readConfigurationFile(imported);
    fs::copy_file("default.cfg", "Import.txt");
    const ReadOutcome read = readConfigurationFile(imported);
    fs::current_path(previous);
    EXPECT_EQ(written, WriteOutcome::Written);
    EXPECT_EQ(missing, ReadOutcome::NotFound);
    EXPECT_EQ(read, ReadOutcome::Accepted);
    EXPECT_EQ(imported.tables, config.tables);
    EXPECT_TRUE(fs::exists(dir.path() / "default.cfg"));
}

}  // namespace
