// The calls of the file-system seam that the readers of the command line and the dates of the
// files rest on, as the side of every system must answer them.

#include "FilesTestSupport.h"
#include "files/DULOFileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() /
                   ("dulo-seam-" + std::to_string(DULOFileSystem::getProcessId()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(FileSystemTest, ReadingSaysWhatANameIsAndGivesAFileWhole)
{
    // More than one read's worth, so that the reads are put together.
    std::string bytes(200000, 'x');
    bytes += "\r\nend";
    std::ofstream(m_folder / "job.dulo", std::ios::binary) << bytes;
    fs::create_directory(m_folder / "jobs");

    struct Case
    {
        const char *name;
        DULOFileSystem::Kind kind;
        bool opens;
    };
    for (const Case &c : {Case{"job.dulo", DULOFileSystem::Kind::Regular, true},
                          Case{"jobs", DULOFileSystem::Kind::Directory, true},
                          Case{"missing.dulo", DULOFileSystem::Kind::Missing, false}}) {
        SCOPED_TRACE(c.name);
        DULOFileSystem::Handle handle = DULOFileSystem::kNoHandle;
        DULOFileSystem::Kind kind = DULOFileSystem::Kind::Other;
        const std::error_code error = DULOFileSystem::openForReading(
            DULOFileSystem::getNativeName(m_folder / c.name), handle, kind);
        EXPECT_EQ(!error, c.opens) << error.message();
        EXPECT_EQ(kind, c.kind);
        // Only a file is handed out; the words of a missing one are those of every system.
        EXPECT_EQ(handle != DULOFileSystem::kNoHandle, c.kind == DULOFileSystem::Kind::Regular);
        if (!c.opens) {
            EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
        }
        if (handle == DULOFileSystem::kNoHandle)
            continue;
        std::string read;
        char buffer[4096];
        std::size_t got = 0;
        do {
            ASSERT_FALSE(DULOFileSystem::readSome(handle, buffer, sizeof buffer, got));
            read.append(buffer, got);
        } while (got > 0);
        EXPECT_FALSE(DULOFileSystem::close(handle));
        EXPECT_EQ(read, bytes);
    }
}

// The clock time and the offset beside it in a file name the same instant, across the year and
// the years: before 1970, a summer and a winter day, and past 2038.
TEST(FileSystemLocalTimeTest, TheClockTimeAndItsOffsetNameTheInstant)
{
    using namespace std::chrono;
    for (const std::int64_t utc :
         {std::int64_t{-1000000000}, std::int64_t{0}, std::int64_t{1394201100},
          std::int64_t{1719835200}, std::int64_t{4102444800}}) {
        SCOPED_TRACE(utc);
        std::tm local{};
        std::int64_t offset = 0;
        ASSERT_TRUE(DULOFileSystem::getLocalTime(utc, local, offset));
        EXPECT_LE(offset < 0 ? -offset : offset, 26 * 3600);
        const sys_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
        const std::int64_t clock = duration_cast<seconds>(day.time_since_epoch()).count() +
                                   local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
        EXPECT_EQ(clock - offset, utc);
        EXPECT_EQ(local.tm_wday, static_cast<int>(weekday{day}.c_encoding()));
    }
}

// A zone in TZ as POSIX writes it, with its daylight saving rules, on every system: the
// offset just before and at a change, in both halves of the world.
TEST(FileSystemLocalTimeTest, APosixZoneInTZGivesItsOffsetsAndChanges)
{
    struct Case
    {
        const char *zone;
        std::int64_t utc;
        std::int64_t offset;
    };
    for (const Case &c : {
             Case{"EST5", 1719835200, -5 * 3600},
             Case{"IST-5:30", 1719835200, 5 * 3600 + 1800},
             Case{"<+0545>-5:45", 0, 5 * 3600 + 45 * 60},
             // Europe's change: 2024-03-31 at 01:00 UTC, and back on 2024-10-27 at 01:00 UTC.
             Case{"CET-1CEST,M3.5.0,M10.5.0/3", 1711846799, 3600},
             Case{"CET-1CEST,M3.5.0,M10.5.0/3", 1711846800, 7200},
             Case{"CET-1CEST,M3.5.0,M10.5.0/3", 1729990799, 7200},
             Case{"CET-1CEST,M3.5.0,M10.5.0/3", 1729990800, 3600},
             // Chicago's spring change, 2024-03-10 at 08:00 UTC.
             Case{"CST6CDT,M3.2.0,M11.1.0", 1710057599, -6 * 3600},
             Case{"CST6CDT,M3.2.0,M11.1.0", 1710057600, -5 * 3600},
             // Sydney: summer time across the new year, ending 2024-04-07 at 03:00 there, 16:00 UTC
             // the day before.
             Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", 1704067200, 11 * 3600},
             Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", 1712419199, 11 * 3600},
             Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", 1712419200, 10 * 3600},
             Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", 1719835200, 10 * 3600},
         }) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.utc));
        filestest::ScopedTimeZone zone(c.zone);
        std::tm local{};
        std::int64_t offset = 0;
        ASSERT_TRUE(DULOFileSystem::getLocalTime(c.utc, local, offset));
        EXPECT_EQ(offset, c.offset);
    }
}

} // namespace
