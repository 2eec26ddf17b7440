// The user's files on the host: where they are, replaced whole, held by one
// program at a time, and every failure of the disk named.
#include "platform/terminal/host_storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kombi::terminal {
namespace {

namespace fs = std::filesystem;

TEST(StorageFolder, FollowsTheXdgRuleAndFallsBackOnHome) {
    EXPECT_EQ(storage_folder_from("/data", "/home/ute"), "/data/kombi");
    EXPECT_EQ(storage_folder_from(nullptr, "/home/ute"), "/home/ute/.local/share/kombi");
    EXPECT_EQ(storage_folder_from("", "/home/ute"), "/home/ute/.local/share/kombi");
    EXPECT_EQ(storage_folder_from("relative/data", "/home/ute"), "/home/ute/.local/share/kombi");
    EXPECT_EQ(storage_folder_from(nullptr, nullptr), "");
    EXPECT_EQ(storage_folder_from(nullptr, "not/absolute"), "");
}

class HostFiles : public ::testing::Test {
protected:
    HostFiles() {
        char pattern[] = "/tmp/kombi-storage-XXXXXX";
        root = mkdtemp(pattern);
        folder = root + "/share/kombi";
    }
    ~HostFiles() override { fs::remove_all(root); }
    static std::string content_of(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // What lies in the folder.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::string root, folder;
};

// The folder and its parents are made at the first write, the file replaced
// whole, and nothing else left beside it.
TEST_F(HostFiles, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    HostStorage storage(folder);
    std::string read;
    EXPECT_EQ(storage.read_file("duekat.lst", read), StorageResult::not_found);
    ASSERT_EQ(storage.write_file("duekat.lst", "eins\n"), StorageResult::ok);
    ASSERT_EQ(storage.write_file("duekat.lst", "zwei\n"), StorageResult::ok);
    EXPECT_EQ(storage.read_file("duekat.lst", read), StorageResult::ok);
    EXPECT_EQ(read, "zwei\n");
    EXPECT_EQ(names(), std::vector<std::string>{"duekat.lst"});
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_EQ(storage.set_aside("duekat.lst", "duekat.bad"), StorageResult::ok);
    EXPECT_EQ(names(), std::vector<std::string>{"duekat.bad"});
    EXPECT_EQ(content_of(folder + "/duekat.bad"), "zwei\n");
    EXPECT_EQ(storage.set_aside("duekat.lst", "duekat.bad"), StorageResult::not_found);
    // No name leads out of the folder.
    EXPECT_EQ(storage.write_file("../x", "y"), StorageResult::failed);
    EXPECT_EQ(storage.read_file("..", read), StorageResult::not_found);
}

// What no game could have written is no file: too long, not a regular file
// (a pipe planted there is not waited on), or not to be read at all.
TEST_F(HostFiles, WhatCannotBeOneOfOursIsUnreadable) {
    HostStorage storage(folder);
    fs::create_directories(folder);
    std::ofstream(folder + "/long.lst") << std::string(largest_stored_file + 1, 'x');
    ASSERT_EQ(mkfifo((folder + "/pipe.lst").c_str(), 0600), 0);
    fs::create_directory(folder + "/dir.lst");
    std::string read = "old";
    for (const char* name : {"long.lst", "pipe.lst", "dir.lst"}) {
        EXPECT_EQ(storage.read_file(name, read), StorageResult::unreadable) << name;
        EXPECT_EQ(read, "") << name;
    }
    std::ofstream(folder + "/full.lst") << std::string(largest_stored_file, 'x');
    EXPECT_EQ(storage.read_file("full.lst", read), StorageResult::ok);
}

// A folder that cannot be written is told as such, and the old file stays.
// Root writes anywhere: the test then runs as nobody.
TEST_F(HostFiles, AReadOnlyFolderIsToldAndTheOldFileStays) {
    {
        HostStorage storage(folder);
        ASSERT_EQ(storage.write_file("venda.lst", "alt\n"), StorageResult::ok);
    }
    fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(root + "/share", fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    fs::permissions(folder + "/venda.lst", fs::perms::owner_read | fs::perms::others_read);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        HostStorage storage(folder);
        std::string read;
        const bool told = storage.write_file("venda.lst", "neu\n") == StorageResult::read_only &&
                          storage.set_aside("venda.lst", "venda.bad") == StorageResult::read_only &&
                          storage.read_file("venda.lst", read) == StorageResult::ok && read == "alt\n";
        storage.hold();  // the lock needs no writing
        storage.release();
        _exit(told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(names(), std::vector<std::string>{"venda.lst"});
}

// A full disk is told as such, and the old file stays: a small file system of
// its own where the test may mount one.
TEST_F(HostFiles, AFullDiskIsToldAndTheOldFileStays) {
    fs::create_directories(folder);
    if (mount("none", folder.c_str(), "tmpfs", 0, "size=8k") != 0) GTEST_SKIP() << "no tmpfs to fill here";
    {
        HostStorage storage(folder);
        EXPECT_EQ(storage.write_file("venda.lst", "alt\n"), StorageResult::ok);
        EXPECT_EQ(storage.write_file("venda.lst", std::string(64 * 1024, 'x')), StorageResult::full);
        std::string read;
        EXPECT_EQ(storage.read_file("venda.lst", read), StorageResult::ok);
        EXPECT_EQ(read, "alt\n");
        EXPECT_EQ(names(), std::vector<std::string>{"venda.lst"});
    }
    umount(folder.c_str());
}

// Programs that each add to the file while holding it lose no addition.
TEST_F(HostFiles, ProgramsHoldingTheFilesInTurnLoseNothing) {
    constexpr int programs = 4, additions = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < programs; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            HostStorage storage(folder);
            for (int i = 0; i < additions; ++i) {
                storage.hold();
                std::string lines;
                const StorageResult read = storage.read_file("count.lst", lines);
                if (read != StorageResult::ok && read != StorageResult::not_found) _exit(1);
                usleep(100);  // room for another program to come between, were it not held
                lines += std::to_string(p) + "\n";
                if (storage.write_file("count.lst", lines) != StorageResult::ok) _exit(2);
                storage.release();
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const std::string lines = content_of(folder + "/count.lst");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), programs * additions);
}

}  // namespace
}  // namespace kombi::terminal
