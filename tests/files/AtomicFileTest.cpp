#include "files/DULOAtomicFile.h"
#include "files/DULOProjectFileWriter.h"
#include "files/DULOXMLParser.h"

#include "support/WindowsSkips.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time apart, and the test name keeps
        // the tests of one run apart.
        m_folder = fs::temp_directory_path() /
                   ("dulo-atomic-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was cut short may have left a folder under the same name, and the
        // entry counts rely on starting from an empty one.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Reads in binary, so the bytes compare exactly. A file that can't be opened reads as an empty
    // string.
    static std::string contents(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Creates the file or empties an existing one. The stream is a temporary, so the file is
    // closed by the end of the statement and the bytes can be read on the next line.
    static void put(const fs::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Counts files, links and folders directly in the test's folder, names with a leading dot
    // included. What lies inside a subfolder is not counted.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
    }

    fs::path m_folder;
};

TEST_F(AtomicFileTest, WritesAndReplacesLeavingNoTemporaryFile)
{
    const fs::path target = m_folder / "job.dulo";
    ASSERT_TRUE(writeFileAtomically(target, "first").succeeded);
    EXPECT_EQ(contents(target), "first");
    // The first save made the file; this one goes over an existing file and has to leave exactly
    // one entry.
    const DULOWriteResult result = writeFileAtomically(target, "second, longer");
    EXPECT_TRUE(result.succeeded) << result.detail;
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(contents(target), "second, longer");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissions)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const fs::path target = m_folder / "prices.dp";
    put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileAtomically(target, "new").succeeded);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

TEST_F(AtomicFileTest, NewFileTakesThePermissionsAskedForAndAReplacedOneKeepsItsOwn)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const mode_t saved = ::umask(022);
    DULOWriteOptions privateFile;
    privateFile.newFilePermissions = 0600;
    const fs::path made = m_folder / "bid.dulo";
    ASSERT_TRUE(writeFileAtomically(made, "unsaved bid", privateFile).succeeded);
    const fs::path shared = m_folder / "shared.dulo";
    put(shared, "old");
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    ASSERT_TRUE(writeFileAtomically(shared, "new", privateFile).succeeded);
    const fs::path ordinary = m_folder / "ordinary.dulo";
    ASSERT_TRUE(writeFileAtomically(ordinary, "bytes").succeeded);
    ::umask(saved);

    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(shared).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_EQ(fs::status(ordinary).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
#endif
}

TEST_F(AtomicFileTest, SymbolicLinkKeepsPointingAtTheFile)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const fs::path real = m_folder / "real.dci";
    const fs::path link = m_folder / "link.dci";
    put(real, "old");
    fs::create_symlink(real, link);
    ASSERT_TRUE(writeFileAtomically(link, "new").succeeded);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), "new");
#endif
}

// However the link is written, the file at its end is replaced and every link stays a link.
TEST_F(AtomicFileTest, LinksAreFollowedToTheFileTheyName)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const fs::path other = m_folder / "shared";
    fs::create_directory(other);
    struct Case
    {
        const char *what;
        // Links to make, each (link, what it holds), the first one written through.
        std::vector<std::pair<std::string, std::string>> links;
        fs::path file;
    };
    const Case cases[] = {
        {"relative, same folder", {{"a.dulo", "real-a.dulo"}}, m_folder / "real-a.dulo"},
        {"relative, another folder", {{"b.dulo", "shared/real-b.dulo"}}, other / "real-b.dulo"},
        {"absolute", {{"c.dulo", (other / "real-c.dulo").string()}}, other / "real-c.dulo"},
        {"a link to a link, relative to where each is",
         {{"d.dulo", "shared/d-link.dulo"}, {"shared/d-link.dulo", "real-d.dulo"}},
         other / "real-d.dulo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put(c.file, "old");
        for (const auto &[link, target] : c.links)
            fs::create_symlink(target, m_folder / link);
        const fs::path written = m_folder / c.links.front().first;
        const DULOWriteResult result = writeFileAtomically(written, "new");
        EXPECT_TRUE(result.succeeded) << result.detail;
        EXPECT_EQ(contents(c.file), "new");
        for (const auto &[link, target] : c.links)
            EXPECT_TRUE(fs::is_symlink(m_folder / link)) << link;
    }
    // Only the files and links made here: no temporary file is left in either folder.
    EXPECT_EQ(entries(), 6u);
    EXPECT_EQ(std::distance(fs::directory_iterator(other), fs::directory_iterator()), 4);
#endif
}

TEST_F(AtomicFileTest, FailuresAreReportedAndLeaveNothingBehind)
{
    const fs::path folderTarget = m_folder / "a folder";
    fs::create_directory(folderTarget);
    struct Case
    {
        const char *what;
        fs::path target;
    };
    // The name with a NUL is built with its length, 9, so that the bytes after the NUL are kept. A
    // system call would stop at the NUL and take the file to be "job".
    const Case cases[] = {
        {"missing folder", m_folder / "missing" / "job.dulo"},
        {"target is a folder", folderTarget},
        {"a name the system would cut short", m_folder / std::string("job\0.dulo", 9)},
        {"an empty name", fs::path()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DULOWriteResult result = writeFileAtomically(c.target, "bytes");
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.message, "The file could not be saved.");
        // Every kind of failure has to carry an error number and a detail, even a name that can be
        // refused without asking the system.
        EXPECT_NE(result.errorNumber, 0);
        EXPECT_FALSE(result.detail.empty());
    }
    EXPECT_TRUE(fs::is_directory(folderTarget));
    // The one entry is the folder made above: no missing folder was created, and neither a file
    // called "job" nor a temporary file is there.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, WriteThatRunsOutOfRoomKeepsTheOldFile)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const fs::path target = m_folder / "job.dulo";
    put(target, "the old project");

    // A file size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const DULOWriteResult result = writeFileAtomically(target, std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.errorNumber, EFBIG);
    EXPECT_EQ(contents(target), "the old project");
    EXPECT_EQ(entries(), 1u);
#endif
}

// A writer that streams its bytes: the file grows in the temporary file as the pieces come and
// appears only when they are all there; a refusal or a failed write part way keeps the old file.
TEST_F(AtomicFileTest, StreamedBytesAppearWholeOrNotAtAll)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const fs::path target = m_folder / "export.json";
    put(target, "the old export");

    // Many small pieces and one larger than any block the writer gathers.
    std::string expected;
    const DULOWriteResult streamed = writeFileAtomically(target, [&](DULOByteSink &sink) {
        for (int i = 0; i < 100000; ++i) {
            const std::string piece = std::to_string(i) + ",";
            expected += piece;
            EXPECT_TRUE(sink.write(piece));
            // Nothing shows under the name until the end.
            if (i == 50000) {
                EXPECT_EQ(contents(target), "the old export");
            }
        }
        const std::string large(1 << 20, 'x');
        expected += large;
        sink.write(large);
    });
    ASSERT_TRUE(streamed.succeeded) << streamed.detail;
    EXPECT_EQ(contents(target), expected);
    EXPECT_EQ(entries(), 1u);

    DULOWriteResult tooLarge;
    tooLarge.message = "The file could not be saved.";
    tooLarge.informativeText = "too large";
    const DULOWriteResult refused = writeFileAtomically(target, [&](DULOByteSink &sink) {
        sink.write(std::string(300 * 1024, 'y'));
        sink.refuse(tooLarge);
        EXPECT_FALSE(sink.write("after the refusal"));
    });
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.informativeText, "too large");
    EXPECT_EQ(contents(target), expected);
    EXPECT_EQ(entries(), 1u);

    // A file size limit makes a write part way fail, as a full disk would.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 512 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool sawFailure = false;
    const DULOWriteResult full = writeFileAtomically(target, [&](DULOByteSink &sink) {
        for (int i = 0; i < 64 && !sawFailure; ++i)
            sawFailure = !sink.write(std::string(64 * 1024, 'z'));
    });
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(sawFailure);
    EXPECT_FALSE(full.succeeded);
    EXPECT_EQ(full.errorNumber, EFBIG);
    EXPECT_EQ(contents(target), expected);
    EXPECT_EQ(entries(), 1u);
#endif
}

} // namespace

namespace {

// A device or a pipe is written in place: replacing /dev/null by a plain file (as root)
// would break every other program on the machine.
TEST_F(AtomicFileTest, DeviceIsWrittenInPlaceAndFolderIsRefused)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const DULOWriteResult devNull = writeFileAtomically("/dev/null", "discarded");
    EXPECT_TRUE(devNull.succeeded) << devNull.detail;
    struct stat info
    {
    };
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    const DULOWriteResult folder = writeFileAtomically(m_folder, "bytes");
    EXPECT_FALSE(folder.succeeded);
    EXPECT_FALSE(folder.message.empty());
    EXPECT_TRUE(fs::is_directory(m_folder));
    EXPECT_EQ(entries(), 0u);
#endif
}

} // namespace

namespace {

// The text is absent up to and including the limit, so a caller can use its presence as the test
// for a project that is too large.
TEST(ProjectTooLargeTest, SaysTheSizeInMegabytesOnlyPastWhatTheReadersOpen)
{
    constexpr std::size_t limit = DULOXMLParser::kMaximumFileSize;
    EXPECT_FALSE(getProjectTooLargeText(0));
    EXPECT_FALSE(getProjectTooLargeText(limit));
    struct Case
    {
        std::size_t size;
        const char *megabytes;
    };
    // Sizes are given in decimal megabytes, rounded to the nearest: 71,499,999 bytes give 71 and
    // 71,500,000 give 72. One byte past 64 MiB is 67,108,865 bytes, hence 67, although the limit
    // itself is stated in MiB.
    const Case cases[] = {
        {limit + 1, "67"},  {71'000'000, "71"},      {71'499'999, "71"},
        {71'500'000, "72"}, {1'234'567'890, "1235"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(getProjectTooLargeText(c.size),
                  std::string("The project is too large to save (") + c.megabytes +
                      " MB); the largest file Dulo Estimator opens is 64 MiB.");
    }
}

// A project the readers would refuse is never written, so the file on disk can always be
// opened again.
TEST_F(AtomicFileTest, ProjectTooLargeToOpenAgainIsNotWritten)
{
    const fs::path target = m_folder / "job.dulo";
    put(target, "the old project");
    // Blanks will do, because the size alone decides here: the shorter run of blanks below is
    // saved although it is no project.
    const std::string huge(71'000'000, ' ');
    const DULOWriteResult refused = writeProjectFileAtomically(target, huge);
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.message, "The file could not be saved.");
    EXPECT_EQ(refused.informativeText, "The project is too large to save (71 MB); the largest "
                                       "file Dulo Estimator opens is 64 MiB.");
    EXPECT_EQ(contents(target), "the old project");
    EXPECT_EQ(entries(), 1u);

    // Exactly the largest size the readers open must still be saved, so the limit itself is
    // allowed.
    const DULOWriteResult saved =
        writeProjectFileAtomically(target, huge.substr(0, DULOXMLParser::kMaximumFileSize));
    EXPECT_TRUE(saved.succeeded) << saved.detail;
    EXPECT_EQ(fs::file_size(target), DULOXMLParser::kMaximumFileSize);
    EXPECT_TRUE(saved.informativeText.empty());
}

} // namespace

namespace {

// A write-protected file is its owner's way of saying "keep this", and a link to nothing may
// name a disk that is not there: neither is replaced by a new file.
TEST_F(AtomicFileTest, WriteProtectedFileAndLinkToNothingAreKept)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const fs::path kept = m_folder / "signed-off.dulo";
    put(kept, "the signed-off project");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read);
    const fs::path link = m_folder / "current.dulo";
    fs::create_symlink(m_folder / "unplugged" / "current.dulo", link);

    struct Case
    {
        const char *what;
        fs::path target;
        int errorNumber;
    };
    const Case cases[] = {
        {"write-protected", kept, EACCES},
        {"link to nothing", link, ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DULOWriteResult result = writeFileAtomically(c.target, "new");
        EXPECT_FALSE(result.succeeded);
        EXPECT_EQ(result.message, "The file could not be saved.");
        EXPECT_EQ(result.errorNumber, c.errorNumber) << result.detail;
    }
    EXPECT_EQ(contents(kept), "the signed-off project");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(m_folder / "unplugged"));
    EXPECT_EQ(entries(), 2u);
#endif
}

// Saving a file of a shared job folder keeps it the owner's and the group's.
TEST_F(AtomicFileTest, ReplacedFileKeepsItsOwnerAndGroup)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const fs::path target = m_folder / "shared.dulo";
    put(target, "old");
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (owner == 0) {
        owner = 4321;
        group = 4322;
    } else {
        // Without root only a group the user belongs to can be given.
        gid_t groups[64];
        const int count = ::getgroups(64, groups);
        for (int i = 0; i < count; ++i) {
            if (groups[i] != group) {
                group = groups[i];
                break;
            }
        }
        if (group == ::getegid())
            GTEST_SKIP() << "needs root or a second group";
    }
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
    const DULOWriteResult result = writeFileAtomically(target, "new");
    ASSERT_TRUE(result.succeeded) << result.detail;
    struct stat info
    {
    };
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(contents(target), "new");
#endif
}

TEST_F(AtomicFileTest, BrokenHardLinkIsSaidOnSuccess)
{
    const fs::path target = m_folder / "job.dulo";
    put(target, "old");
    // With the two links the file has three names. The warning counts the others, so it says 2.
    fs::create_hard_link(target, m_folder / "job copy.dulo");
    fs::create_hard_link(target, m_folder / "job backup.dulo");
    // Replacing the file gives only this name the new contents. The save still succeeds, so the
    // lost link is told in the warning rather than as a failure.
    const DULOWriteResult result = writeFileAtomically(target, "new");
    ASSERT_TRUE(result.succeeded) << result.detail;
    EXPECT_EQ(result.warning, "the file had 2 other names (hard links), which keep the old "
                              "contents");
    EXPECT_EQ(contents(m_folder / "job copy.dulo"), "old");
    EXPECT_EQ(contents(target), "new");
    // The first save left the target as a file with a single name, so the second has nothing to
    // warn about.
    EXPECT_TRUE(writeFileAtomically(target, "newer").warning.empty());
}

// A file whose name is near the longest the disk takes saves in place all the same, though
// "." and the mark of a save no longer fit beside the whole name; and a save of such a file
// that was killed part way is cleared away by the next, as for any other name.
TEST_F(AtomicFileTest, FileWithTheLongestNamesSavesInPlace)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    struct Case
    {
        const char *what;
        std::string name;
    };
    const Case cases[] = {
        {"234 bytes", std::string(229, 'a') + ".dulo"},
        {"250 bytes", std::string(245, 'b') + ".dulo"},
        {"255 bytes", std::string(250, 'c') + ".dulo"},
        // Two bytes a letter, so that the name cannot be cut anywhere.
        {"254 bytes of accented letters",
         [] {
             std::string name;
             for (int letter = 0; letter < 124; ++letter)
                 name += "\xC3\xA9";
             return name + "x.dulo";
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        const fs::path target = m_folder / c.name;
        put(target, "the old project");
        const DULOWriteResult saved = writeFileAtomically(target, "the new project");
        ASSERT_TRUE(saved.succeeded) << saved.detail;
        EXPECT_EQ(contents(target), "the new project");
        EXPECT_EQ(entries(), 1u);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeFileAtomically(target, [](DULOByteSink &sink) {
                sink.write("half a project");
                ::_exit(0);
            });
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(entries(), 2u) << "the killed save leaves its temporary file";
        ASSERT_TRUE(writeFileAtomically(target, "saved again").succeeded);
        EXPECT_EQ(contents(target), "saved again");
        EXPECT_EQ(entries(), 1u);
    }
#endif
}

// A save that was killed part way leaves its temporary file; the next save of the same file
// removes it once the process that wrote it is gone, and touches nothing else.
TEST_F(AtomicFileTest, LeftoverOfAKilledSaveIsRemovedByTheNextSave)
{
    DULO_SKIP_ON_WINDOWS(windowsskips::kPosixFiles);
#ifndef _WIN32
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getppid());

    const fs::path target = m_folder / "job.dulo";
    put(target, "old");
    const std::vector<std::string> removed = {".job.dulo.saving-" + dead + "-0-123456"};
    const std::vector<std::string> keptNames = {
        ".job.dulo.saving-" + alive + "-3-42",      // a save still running
        ".other.dulo.saving-" + dead + "-0-123456", // another file's: its own save sees to it
        ".job.dulo.saving-" + dead + "-0-12x",      // not a name the writer makes
        ".job.dulo.saving-" + dead,                 // nor this
        "job.dulo.saving-" + dead + "-0-1",         // nor this
    };
    for (const auto &name : removed)
        put(m_folder / name, "half a project");
    for (const auto &name : keptNames)
        put(m_folder / name, "someone's");

    ASSERT_TRUE(writeFileAtomically(target, "new").succeeded);
    for (const auto &name : removed)
        EXPECT_FALSE(fs::exists(m_folder / name)) << name;
    for (const auto &name : keptNames)
        EXPECT_TRUE(fs::exists(m_folder / name)) << name;
    EXPECT_EQ(entries(), 1 + keptNames.size());
#endif
}

} // namespace
