// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linkreplace.h"

#include "tests/platform/attributefixture.h"
#include "tests/platform/scratchfilesystem.h"
#include "tests/platform/test_fileops_helpers.h"

#include <gtest/gtest.h>

#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <tuple>

using namespace twh;
using namespace twh::testing;

namespace {

// Where a case runs: "tmp" is the test's own temporary folder (ext4 on our machines: hard links,
// no clones); the others are loop-mounted images that have both.
using Where = std::tuple<const char*, LinkKind>;

const std::string Content(64 * 1024, 'd'); // large enough to live in extents of its own, not inline

FileStamp stampOf(const std::string& path)
{
    return FileStamp::of(statOf(path));
}

std::int64_t ns(const struct timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

constexpr auto writeFile = &twh::testing::TempTree::writeFile;

// Rewrites the file in place with other bytes of the same size and gives it its old
// modification time back: only the change time tells. The kernel takes file times from a coarse
// clock (a tick of a few milliseconds), so the rewrite waits for the tick after the file's
// last change; in the same tick the change time would not move.
void rewriteSecretly(const std::string& path)
{
    const struct stat before = statOf(path);
    for (struct timespec now{};
         ::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 && ns(now) <= ns(before.st_ctim);)
        ;
    std::string other = readAll(path);
    other[0] ^= 1;
    writeFile(path, other);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Whether two files in `folder` can be cloned into each other (FICLONE).
bool clonesIn(const std::string& folder)
{
    const std::string a = folder + ".probe-a", b = folder + ".probe-b";
    writeFile(a, Content);
    const int from = ::open(a.c_str(), O_RDONLY);
    const int to = ::open(b.c_str(), O_WRONLY | O_CREAT, 0600);
    const bool works = from >= 0 && to >= 0 && ::ioctl(to, FICLONE, from) == 0;
    ::close(from);
    ::close(to);
    ::unlink(a.c_str());
    ::unlink(b.c_str());
    return works;
}

// Whether the first extent of the file is shared with another file (FIEMAP).
bool sharesExtents(const std::string& path)
{
    alignas(struct fiemap) char buffer[sizeof(struct fiemap) + sizeof(struct fiemap_extent)] = {};
    auto* map = reinterpret_cast<struct fiemap*>(buffer);
    map->fm_length = ~0ULL;
    map->fm_flags = FIEMAP_FLAG_SYNC;
    map->fm_extent_count = 1;
    const int fd = ::open(path.c_str(), O_RDONLY);
    const bool mapped = fd >= 0 && ::ioctl(fd, FS_IOC_FIEMAP, map) == 0;
    ::close(fd);
    return mapped && map->fm_mapped_extents == 1 && (map->fm_extents[0].fe_flags & FIEMAP_EXTENT_SHARED);
}

// Two equal files, "keep/kept.bin" and "marked.bin", in a fresh folder of the case's file system, and what
// the scan saw of them.
class LinkReplace : public ::testing::TestWithParam<Where> {
public:
    void SetUp() override
    {
        const std::string where = std::get<0>(GetParam());
        m_kind = std::get<1>(GetParam());
        if (where == "tmp") {
            ASSERT_TRUE(m_tree.valid());
            m_folder = m_tree.folder("case" + std::to_string(++m_cases));
            m_clones = clonesIn(m_folder);
        } else {
            ScratchFileSystem& fs = ScratchFileSystem::shared(where);
            if (!fs.ready()) {
                GTEST_SKIP() << "no " << where << " to test on: " << fs.whyNot();
            }
            m_folder = fs.freshFolder();
            m_clones = true; // btrfs and XFS (reflink is on by default) both clone
        }
        ::mkdir((m_folder + "keep").c_str(), 0755);
        kept = m_folder + "keep/kept.bin";
        marked = m_folder + "marked.bin";
        writeFile(kept, Content);
        writeFile(marked, Content);
        ::chmod(marked.c_str(), 0640);
        // Times in the past, so that any write moves them.
        const struct timespec markedTimes[2] = {{1500000000, 111111111}, {1600000000, 123456789}};
        const struct timespec keptTimes[2] = {{1400000000, 5}, {1400000000, 7}};
        ::utimensat(AT_FDCWD, marked.c_str(), markedTimes, 0);
        ::utimensat(AT_FDCWD, kept.c_str(), keptTimes, 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(marked.c_str(), 1234, 2345), 0);
        }
        m_attributes = ::setxattr(marked.c_str(), "user.twinhound.test", "tag", 3, 0) == 0;
        markedStamp = stampOf(marked);
        keptStamp = stampOf(kept);
    }

    LinkReplaceResult replace(const BeforeSwapHook& hook = {})
    {
        return replaceWithLink(m_kind, marked, markedStamp, kept, keptStamp, hook);
    }

    bool works() const { return m_kind == LinkKind::HardLink || m_clones; }

    TempTree m_tree;
    std::string m_folder;
    LinkKind m_kind = LinkKind::HardLink;
    bool m_clones = false;
    bool m_attributes = false; // the file system holds user.* extended attributes
    int m_cases = 0;
    std::string kept, marked;
    FileStamp markedStamp, keptStamp;
};

std::string caseName(const ::testing::TestParamInfo<Where>& info)
{
    return std::string(std::get<0>(info.param)) +
           (std::get<1>(info.param) == LinkKind::HardLink ? "_HardLink" : "_Clone");
}

TEST_P(LinkReplace, ReplacesTheMarkedFileWhereTheFileSystemCan)
{
    const struct stat markedBefore = statOf(marked);
    const struct stat keptBefore = statOf(kept);
    const LinkReplaceResult result = replace();

    if (!works()) {
        EXPECT_EQ(result.outcome, LinkOutcome::Refused);
        EXPECT_EQ(result.reason.toStdString(), "its file system does not support clones");
        EXPECT_TRUE(result.cloneUnsupported);
        EXPECT_EQ(statOf(marked).st_ino, markedBefore.st_ino);
        EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"keep", "marked.bin"}));
        return;
    }
    ASSERT_TRUE(result.replaced()) << result.reason.toStdString();
    EXPECT_TRUE(result.reason.isEmpty());
    EXPECT_EQ(namesIn(m_folder), (std::set<std::string>{"keep", "marked.bin"})) << "a temporary was left";
    const struct stat now = statOf(marked); // before reading it: a read moves the access time
    EXPECT_EQ(readAll(marked), Content);
    if (m_kind == LinkKind::HardLink) {
        // One file with two names, with the kept file's own mode, owner and times.
        EXPECT_EQ(now.st_ino, keptBefore.st_ino);
        EXPECT_EQ(now.st_nlink, 2u);
        EXPECT_EQ(now.st_mode, keptBefore.st_mode);
        EXPECT_EQ(ns(now.st_mtim), ns(keptBefore.st_mtim));
        return;
    }
    // A file of its own that shares the kept file's blocks and looks like the marked file did.
    EXPECT_NE(now.st_ino, keptBefore.st_ino);
    EXPECT_NE(now.st_ino, markedBefore.st_ino);
    EXPECT_EQ(now.st_nlink, 1u);
    EXPECT_EQ(statOf(kept).st_nlink, 1u);
    EXPECT_EQ(now.st_mode, markedBefore.st_mode);
    EXPECT_EQ(now.st_uid, markedBefore.st_uid);
    EXPECT_EQ(now.st_gid, markedBefore.st_gid);
    EXPECT_EQ(ns(now.st_mtim), ns(markedBefore.st_mtim));
    EXPECT_EQ(ns(now.st_atim), ns(markedBefore.st_atim));
    EXPECT_TRUE(sharesExtents(marked)) << "the clone's blocks are not shared";
    if (m_attributes) {
        char tag[8] = {};
        EXPECT_EQ(::getxattr(marked.c_str(), "user.twinhound.test", tag, sizeof tag), 3);
        EXPECT_STREQ(tag, "tag");
    }
    // Copy-on-write: writing the clone leaves the kept file as it was.
    writeFile(marked, "new");
    EXPECT_EQ(readAll(kept), Content);
}

// What happened to the files between the scan and the command, and what the command says.
struct Change {
    const char* what;
    std::function<void(LinkReplace&)> apply;
    LinkOutcome outcome;
    const char* reason;
};

const Change ChangesBeforeTheCall[] = {
    {"marked rewritten in place",
     [](LinkReplace& t) { writeFile(t.marked, std::string(Content.size(), 'x')); }, LinkOutcome::Refused,
     "changed since the scan"},
    {"marked rewritten, old time restored", [](LinkReplace& t) { rewriteSecretly(t.marked); },
     LinkOutcome::Refused, "changed since the scan"},
    {"marked replaced by a symbolic link to kept",
     [](LinkReplace& t) {
         ::unlink(t.marked.c_str());
         ASSERT_EQ(::symlink(t.kept.c_str(), t.marked.c_str()), 0);
     },
     LinkOutcome::Refused, "not a regular file (links, folders and special files are never touched)"},
    {"marked gone", [](LinkReplace& t) { ::unlink(t.marked.c_str()); }, LinkOutcome::Refused,
     "No such file or directory"},
    {"marked already a hard link of kept",
     [](LinkReplace& t) {
         ::unlink(t.marked.c_str());
         ASSERT_EQ(::link(t.kept.c_str(), t.marked.c_str()), 0);
     },
     LinkOutcome::AlreadySameFile, "already the same file as its kept copy"},
    {"kept rewritten, old time restored", [](LinkReplace& t) { rewriteSecretly(t.kept); },
     LinkOutcome::Refused, "its kept copy changed since the scan"},
    {"kept replaced by a symbolic link to marked",
     [](LinkReplace& t) {
         ::unlink(t.kept.c_str());
         ASSERT_EQ(::symlink(t.marked.c_str(), t.kept.c_str()), 0);
     },
     LinkOutcome::Refused, "its kept copy changed since the scan"},
    {"kept replaced by an equal file",
     [](LinkReplace& t) {
         writeFile(t.kept + ".new", Content);
         ASSERT_EQ(::rename((t.kept + ".new").c_str(), t.kept.c_str()), 0);
     },
     LinkOutcome::Refused, "its kept copy changed since the scan"},
    {"kept gone", [](LinkReplace& t) { ::unlink(t.kept.c_str()); }, LinkOutcome::Refused,
     "cannot open its kept copy: No such file or directory"},
    {"no stamp from the scan", [](LinkReplace& t) { t.markedStamp = FileStamp{}; }, LinkOutcome::Refused,
     "not seen by the scan"},
    {"kept copy of another size",
     [](LinkReplace& t) {
         writeFile(t.kept, Content + "more");
         t.keptStamp = stampOf(t.kept);
     },
     LinkOutcome::Refused, "not the same size as its kept copy"},
};

// The same changes made at the last moment: after the link or clone is made under its
// temporary name, right before it is renamed over the marked file.
const Change ChangesBeforeTheSwap[] = {
    {"marked rewritten in place",
     [](LinkReplace& t) { writeFile(t.marked, std::string(Content.size(), 'x')); }, LinkOutcome::Refused,
     "changed since the scan"},
    {"marked rewritten, old time restored", [](LinkReplace& t) { rewriteSecretly(t.marked); },
     LinkOutcome::Refused, "changed since the scan"},
    {"marked replaced by another file",
     [](LinkReplace& t) {
         writeFile(t.marked + ".new", "other");
         ASSERT_EQ(::rename((t.marked + ".new").c_str(), t.marked.c_str()), 0);
     },
     LinkOutcome::Refused, "changed since the scan"},
    {"marked gone", [](LinkReplace& t) { ::unlink(t.marked.c_str()); }, LinkOutcome::Refused,
     "No such file or directory"},
    {"kept rewritten in place", [](LinkReplace& t) { writeFile(t.kept, std::string(Content.size(), 'x')); },
     LinkOutcome::Refused, "its kept copy changed since the scan"},
    {"kept rewritten, old time restored", [](LinkReplace& t) { rewriteSecretly(t.kept); },
     LinkOutcome::Refused, "its kept copy changed since the scan"},
    {"kept replaced by an equal file",
     [](LinkReplace& t) {
         writeFile(t.kept + ".new", Content);
         ASSERT_EQ(::rename((t.kept + ".new").c_str(), t.kept.c_str()), 0);
     },
     LinkOutcome::Refused, "its kept copy changed since the scan"},
    {"kept gone", [](LinkReplace& t) { ::unlink(t.kept.c_str()); }, LinkOutcome::Refused,
     "its kept copy changed since the scan"},
    // The kept file itself is untouched; only its path leads elsewhere now.
    {"kept's folder swapped for one with an equal file",
     [](LinkReplace& t) {
         ASSERT_EQ(::rename((t.m_folder + "keep").c_str(), (t.m_folder + "keep.old").c_str()), 0);
         ::mkdir((t.m_folder + "keep").c_str(), 0755);
         writeFile(t.kept, Content);
     },
     LinkOutcome::Refused, "its kept copy changed since the scan"},
};

// After a refusal both paths hold what the change left there, untouched, and no temporary is
// left in the folder.
struct Snapshot {
    std::set<std::string> names;
    std::string markedBytes, keptBytes;
    bool markedThere = false, keptThere = false;
    ino_t markedInode = 0, keptInode = 0;
    nlink_t keptLinks = 0;

    static Snapshot of(const LinkReplace& t)
    {
        Snapshot s;
        s.names = namesIn(t.m_folder);
        s.markedThere = exists(t.marked);
        s.keptThere = exists(t.kept);
        s.markedBytes = readAll(t.marked);
        s.keptBytes = readAll(t.kept);
        s.markedInode = statOf(t.marked).st_ino;
        s.keptInode = statOf(t.kept).st_ino;
        s.keptLinks = statOf(t.kept).st_nlink;
        return s;
    }
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

TEST_P(LinkReplace, RefusesFilesThatAreNotWhatTheScanSaw)
{
    for (const Change& change : ChangesBeforeTheCall) {
        SCOPED_TRACE(change.what);
        SetUp(); // each case starts in a fresh folder from the two equal files the scan saw
        change.apply(*this);
        const Snapshot before = Snapshot::of(*this);

        const LinkReplaceResult result = replace();
        EXPECT_EQ(result.outcome, change.outcome);
        EXPECT_EQ(result.reason.toStdString(), change.reason);
        EXPECT_FALSE(result.cloneUnsupported); // a refusal of this one file, not of its file system
        EXPECT_TRUE(Snapshot::of(*this) == before) << "a file was touched or a temporary was left";
    }
}

TEST_P(LinkReplace, RefusesAChangeMadeRightBeforeTheSwap)
{
    if (!works())
        GTEST_SKIP() << "this file system cannot clone, so nothing gets as far as the swap";
    for (const Change& change : ChangesBeforeTheSwap) {
        SCOPED_TRACE(change.what);
        SetUp();
        Snapshot afterChange;
        bool hookRan = false;
        const LinkReplaceResult result = replace([&] {
            hookRan = true;
            change.apply(*this);
            afterChange = Snapshot::of(*this);
        });
        ASSERT_TRUE(hookRan) << result.reason.toStdString();
        EXPECT_EQ(result.outcome, change.outcome);
        EXPECT_EQ(result.reason.toStdString(), change.reason);
        // The hook saw the temporary and, for a hard link, its second link on the kept file
        // (if the kept path still leads to that file); both are gone again.
        const auto temporary = std::find_if(afterChange.names.begin(), afterChange.names.end(),
                                            [](const std::string& n) { return n.rfind(".twh-", 0) == 0; });
        ASSERT_NE(temporary, afterChange.names.end()) << "no temporary while the swap was pending";
        afterChange.names.erase(temporary);
        if (m_kind == LinkKind::HardLink && afterChange.keptThere &&
            afterChange.keptInode == keptStamp.identity.inode)
            --afterChange.keptLinks;
        EXPECT_TRUE(Snapshot::of(*this) == afterChange) << "a file was touched or a temporary was left";
    }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, LinkReplace,
                         ::testing::Combine(::testing::Values("tmp", "btrfs", "xfs"),
                                            ::testing::Values(LinkKind::HardLink, LinkKind::Clone)),
                         caseName);

// A clone stands for the marked file with every attribute it had: the set-user-ID bit, its
// access control list and its file capability, which fchown would clear if it came after them.
class CloneAttributes : public ::testing::TestWithParam<const char*> {};

TEST_P(CloneAttributes, KeepsOwnerModeAccessListCapabilityAndTags)
{
    ScratchFileSystem& fs = ScratchFileSystem::shared(GetParam());
    if (!fs.ready())
        GTEST_SKIP() << "no " << GetParam() << " to test on: " << fs.whyNot();
    const std::string folder = fs.freshFolder();
    const std::string kept = folder + "kept.bin";
    const std::string marked = folder + "marked.bin";
    writeFile(kept, Content);
    writeFile(marked, Content);
    if (const std::string whyNot = giveEveryAttribute(marked); !whyNot.empty())
        GTEST_SKIP() << whyNot;
    const struct stat before = statOf(marked);
    const std::map<std::string, std::string> attributes = attributesOf(marked);
    ASSERT_TRUE(attributes.count("security.capability"));

    const LinkReplaceResult result =
        replaceWithLink(LinkKind::Clone, marked, stampOf(marked), kept, stampOf(kept));
    ASSERT_TRUE(result.replaced()) << result.reason.toStdString();
    EXPECT_TRUE(result.reason.isEmpty()) << result.reason.toStdString();
    const struct stat now = statOf(marked);
    EXPECT_NE(now.st_ino, before.st_ino);
    EXPECT_EQ(now.st_mode, before.st_mode) << std::oct << now.st_mode;
    EXPECT_EQ(now.st_uid, before.st_uid);
    EXPECT_EQ(now.st_gid, before.st_gid);
    EXPECT_EQ(ns(now.st_mtim), ns(before.st_mtim));
    EXPECT_EQ(attributesOf(marked), attributes);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, CloneAttributes, ::testing::Values("btrfs", "xfs"));

// A hard link cannot reach from one file system to another, and neither can a clone.
class AcrossFileSystems : public ::testing::TestWithParam<LinkKind> {};

TEST_P(AcrossFileSystems, IsRefusedWithTheReason)
{
    ScratchFileSystem& fs = ScratchFileSystem::shared("btrfs");
    if (!fs.ready())
        GTEST_SKIP() << "no second file system to test on: " << fs.whyNot();
    TempTree tree;
    const std::string kept = fs.freshFolder() + "kept.bin";
    writeFile(kept, Content);
    const std::string marked = tree.make("marked.bin", Content);
    const ino_t inode = statOf(marked).st_ino;

    const LinkReplaceResult result =
        replaceWithLink(GetParam(), marked, stampOf(marked), kept, stampOf(kept));
    EXPECT_EQ(result.outcome, LinkOutcome::Refused);
    EXPECT_EQ(result.reason.toStdString(), "on another file system than its kept copy");
    EXPECT_EQ(result.error, EXDEV);
    EXPECT_EQ(statOf(marked).st_ino, inode);
    EXPECT_EQ(namesIn(tree.root()), std::set<std::string>{"marked.bin"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, AcrossFileSystems, ::testing::Values(LinkKind::HardLink, LinkKind::Clone),
                         [](const auto& info) {
                             return info.param == LinkKind::HardLink ? "HardLink" : "Clone";
                         });

} // namespace
