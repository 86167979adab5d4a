// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/sessionfile.h"

#include "engine/scanrun.h"
#include "tests/support/temptree.h"

#include <gtest/gtest.h>

#include <QDir>

#include <chrono>
#include <csignal>
#include <string>
#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace twh;
using namespace std::string_literals;

namespace {

using twh::testing::readAll;
using twh::testing::TempTree;

// A location from its fields as a session file writes them: "Yes" or "No"; "*.*" or the
// extensions joined by ";"; 15 searched, 16 excluded, 17 reference.
SearchLocation location(std::string folder, const char* sub, const QString& types, int mark)
{
    SearchLocation l;
    l.folder = std::move(folder);
    l.subFolders = std::string_view(sub) == "Yes";
    l.allTypes = types == "*.*";
    if (!l.allTypes)
        l.fileTypes = types.split(';');
    l.kind = mark == 16   ? LocationKind::Excluded
             : mark == 17 ? LocationKind::Reference
                          : LocationKind::Searched;
    return l;
}

// Two searched music folders and an excluded one, as a user would set them up.
SearchRequest musicRequest()
{
    SearchRequest r;
    r.options = {Method::ByteToByte, true, false};
    r.locations.push_back(location("/home/ann/Music", "Yes", ".mp3;.wma", 15));
    r.locations.push_back(location("/home/ann/Music/Old", "No", "*.*", 16));
    return r;
}

const char* const MusicSessionBytes = "Option1\r\n"
                                      "1\r\n"
                                      "0\r\n"
                                      "/home/ann/Music,Yes,.mp3;.wma,15\r\n"
                                      "/home/ann/Music/Old,No,*.*,16\r\n";

void expectSameRequest(const SearchRequest& got, const SearchRequest& want)
{
    EXPECT_EQ(got.options.method, want.options.method);
    EXPECT_EQ(got.options.protect, want.options.protect);
    EXPECT_EQ(got.options.includeHidden, want.options.includeHidden);
    ASSERT_EQ(got.locations.size(), want.locations.size());
    for (std::size_t i = 0; i < want.locations.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.locations[i].folder, want.locations[i].folder);
        EXPECT_EQ(got.locations[i].subFolders, want.locations[i].subFolders);
        EXPECT_EQ(got.locations[i].allTypes, want.locations[i].allTypes);
        EXPECT_EQ(got.locations[i].fileTypes, want.locations[i].fileTypes);
        EXPECT_EQ(got.locations[i].kind, want.locations[i].kind);
        EXPECT_EQ(got.locations[i].rules.excludeNames, want.locations[i].rules.excludeNames);
        EXPECT_EQ(got.locations[i].rules.oneFileSystem, want.locations[i].rules.oneFileSystem);
    }
}

class SessionFileTest : public ::testing::Test {
protected:
    TempTree m_tree;
    std::string path(const char* name) const { return m_tree.path(name); }
    QStringList entries() const
    {
        return QDir(m_tree.qroot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(SessionFileTest, WritesTheFormatByteForByte)
{
    const std::string file = path("music.twh");
    ASSERT_FALSE(SaveSession(file, musicRequest()));
    EXPECT_EQ(readAll(file), MusicSessionBytes);

    SearchRequest empty;
    ASSERT_FALSE(SaveSession(file, empty));
    EXPECT_EQ(readAll(file), "Option1\r\n1\r\n0\r\n"); // no locations: exactly three lines
}

TEST_F(SessionFileTest, ReadsAHandWrittenFile)
{
    const std::string file = path("music.twh");
    TempTree::writeFile(file, MusicSessionBytes);
    const SessionLoad load = LoadSession(file);
    EXPECT_TRUE(load.found);
    EXPECT_FALSE(load.error) << load.error->description.toStdString();
    EXPECT_EQ(load.linesRead, 5);
    EXPECT_EQ(load.path, file);
    EXPECT_TRUE(load.replacesWindow());
    expectSameRequest(load.request, musicRequest());
}

// Write, read, write: the same request and the same bytes, for each kind of value.
struct RoundTripCase {
    const char* name;
    SearchRequest request;
};

class SessionRoundTrip : public SessionFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SessionRoundTrip, GivesTheSameBytes)
{
    const SearchRequest& request = GetParam().request;
    const std::string file = path("trip.twh");
    ASSERT_FALSE(SaveSession(file, request));
    const std::string first = readAll(file);
    EXPECT_EQ(first, sessionText(request));

    const SessionLoad load = LoadSession(file);
    ASSERT_FALSE(load.error) << load.error->description.toStdString();
    EXPECT_EQ(load.linesRead, 3 + static_cast<int>(request.locations.size()));
    expectSameRequest(load.request, request);

    ASSERT_FALSE(SaveSession(file, load.request));
    EXPECT_EQ(readAll(file), first);
}

static SearchRequest withOptions(Method m, bool protect, bool hidden,
                                 std::vector<SearchLocation> locations = {})
{
    SearchRequest r;
    r.options = {m, protect, hidden};
    r.locations = std::move(locations);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionRoundTrip,
    ::testing::Values(
        RoundTripCase{"music", musicRequest()},
        RoundTripCase{"crc_unprotected_hidden", withOptions(Method::Crc32, false, true)},
        RoundTripCase{"same_names",
                      withOptions(Method::SameName, true, true, {location("/srv", "No", ".jpg", 15)})},
        RoundTripCase{"zero_size",
                      withOptions(Method::ZeroSize, false, false, {location("/", "Yes", "*.*", 16)})},
        // A "," in a folder comes back whole: the last three fields are read from the right.
        RoundTripCase{"comma_in_folder",
                      withOptions(Method::ByteToByte, true, false,
                                  {location("/data/Smith, John/a,b,,c", "Yes", ".mp3;.jpg", 15),
                                   location(",", "No", "*.*", 16)})},
        // The file system's bytes, not text: Latin-1 and broken UTF-8 survive.
        RoundTripCase{"non_utf8_folder", withOptions(Method::ByteToByte, true, false,
                                                     {location("/data/caf\xe9/bad\xff\xfe", "Yes", "*.*", 15),
                                                      location("/data/trunc\xc3", "No", "*.*", 16)})},
        RoundTripCase{"utf8_text", withOptions(Method::Crc32, true, false,
                                               {location("/home/jürgen/Ölbilder", "Yes", ".jpg;.bmp", 15)})},
        // A field that begins with U+FEFF keeps it (it is not a byte-order mark there).
        RoundTripCase{"feff_in_fields",
                      withOptions(Method::ByteToByte, true, false,
                                  {location("\xEF\xBB\xBF/x", "Yes", QString(QChar(0xFEFF)) + ".mp3", 15)})},
        RoundTripCase{"empty_fields",
                      withOptions(Method::ByteToByte, true, false, {location("", "", "", 15)})}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

static SearchLocation withRules(SearchLocation l, std::vector<std::string> names, bool oneFileSystem)
{
    l.rules.excludeNames = std::move(names);
    l.rules.oneFileSystem = oneFileSystem;
    return l;
}

// A location's rules follow its mark's number, in a form no file without them holds; every
// byte of a pattern comes back, also those that end a field, a part or a line.
TEST(SessionRules, StoredAfterTheMarkOnlyWhenSet)
{
    SearchRequest request =
        withOptions(Method::ByteToByte, true, false,
                    {location("/plain", "Yes", "*.*", 15),
                     withRules(location("/a,b", "No", ".mp3", 15), {"*.tmp", "node_modules"}, false),
                     withRules(location("/c", "Yes", "*.*", 17), {"a,b|c;d%e\r\nf", "caf\xe9 [0-9]?"}, true),
                     withRules(location("/d", "Yes", "*.*", 15), {}, true)});
    const std::string text = sessionText(request);
    EXPECT_EQ(text,
              "Option1\r\n1\r\n0\r\n/plain,Yes,*.*,15\r\n/a,b,No,.mp3,15|exclude-names=*.tmp;node_modules\r\n"
              "/c,Yes,*.*,17|exclude-names=a%2Cb%7Cc%3Bd%25e%0D%0Af;caf%E9 [0-9]?|one-file-system\r\n"
              "/d,Yes,*.*,15|one-file-system\r\n");
    const SessionLoad load = parseSession(text);
    ASSERT_FALSE(load.error) << load.error->description.toStdString();
    expectSameRequest(load.request, request);
    EXPECT_EQ(sessionText(load.request), text);
}

// What follows the number without a "|" has always been ignored and still is; parts this
// version does not know are skipped, the ones it knows still read.
TEST(SessionRules, UnknownContentAfterTheMarkIsSkipped)
{
    const SessionLoad load = parseSession("Option1\r\n1\r\n0\r\n/a,Yes,*.*,15x|one-file-system\r\n"
                                          "/b,Yes,*.*, 1 5|later=1|one-file-system|exclude-names=;;x\r\n"
                                          "/c,Yes,*.*,16|\r\n");
    ASSERT_FALSE(load.error) << load.error->description.toStdString();
    expectSameRequest(load.request, withOptions(Method::ByteToByte, true, false,
                                                {location("/a", "Yes", "*.*", 15),
                                                 withRules(location("/b", "Yes", "*.*", 15), {"x"}, true),
                                                 location("/c", "Yes", "*.*", 16)}));
}

// Files the reader accepts although our writer would not write them so.
struct TolerantCase {
    const char* name;
    std::string bytes;
    Method method;
    bool protect;
    bool hidden;
    int lines;
    std::vector<SearchLocation> locations;
};

class SessionTolerant : public ::testing::TestWithParam<TolerantCase> {};

TEST_P(SessionTolerant, Reads)
{
    const TolerantCase& c = GetParam();
    const SessionLoad load = parseSession(c.bytes);
    ASSERT_FALSE(load.error) << load.error->description.toStdString();
    EXPECT_EQ(load.linesRead, c.lines);
    expectSameRequest(load.request, withOptions(c.method, c.protect, c.hidden, c.locations));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionTolerant,
    ::testing::Values(
        // An unknown first line still loads; the method stays Byte to Byte.
        TolerantCase{"unknown_method", "Option5\r\n1\r\n0\r\n", Method::ByteToByte, true, false, 3, {}},
        TolerantCase{"lower_case_method", "option2\r\n1\r\n0\r\n", Method::ByteToByte, true, false, 3, {}},
        TolerantCase{"empty_first_line", "\r\n0\r\n1\r\n", Method::ByteToByte, false, true, 3, {}},
        TolerantCase{"method_three", "Option3\r\n0\r\n0\r\n", Method::SameName, false, false, 3, {}},
        TolerantCase{"method_four", "Option4\r\n1\r\n1\r\n", Method::ZeroSize, true, true, 3, {}},
        // Lines 2 and 3 read as numbers: blanks and a sign are fine.
        TolerantCase{"blanks_and_signs", "Option2\r\n +0 \r\n\t1\r\n", Method::Crc32, false, true, 3, {}},
        // The mark is the number its field begins with, blanks ignored.
        TolerantCase{"mark_with_blanks",
                     "Option1\r\n1\r\n0\r\n/a,Yes,*.*, 1 5\r\n/b,No,*.*,16 excluded\r\n",
                     Method::ByteToByte,
                     true,
                     false,
                     5,
                     {location("/a", "Yes", "*.*", 15), location("/b", "No", "*.*", 16)}},
        // The last line need not end with CR LF; a file may stop after any line.
        TolerantCase{"no_final_line_end",
                     "Option1\r\n0\r\n0\r\n/a,Yes,*.*,15",
                     Method::ByteToByte,
                     false,
                     false,
                     4,
                     {location("/a", "Yes", "*.*", 15)}},
        TolerantCase{"method_only", "Option3", Method::SameName, true, false, 1, {}},
        TolerantCase{"two_lines", "Option2\r\n0\r\n", Method::Crc32, false, false, 2, {}},
        // A byte-order mark from an editor is skipped.
        TolerantCase{"bom", "\xEF\xBB\xBFOption2\r\n1\r\n0\r\n", Method::Crc32, true, false, 3, {}}),
    [](const ::testing::TestParamInfo<TolerantCase>& info) { return std::string(info.param.name); });

// Bad files: reading stops at the bad line with a clear description; what came before stays.
struct BadCase {
    const char* name;
    std::string bytes;
    int number;
    int lines;        // lines taken before the bad one
    const char* text; // the description begins with this
};

class SessionBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(SessionBadInput, StopsWithAClearError)
{
    const BadCase& c = GetParam();
    const SessionLoad load = parseSession(c.bytes);
    ASSERT_TRUE(load.error);
    EXPECT_TRUE(load.found);
    EXPECT_EQ(load.error->number, c.number);
    EXPECT_EQ(load.linesRead, c.lines);
    EXPECT_TRUE(load.error->description.startsWith(QString::fromUtf8(c.text)))
        << load.error->description.toStdString();
    EXPECT_EQ(load.replacesWindow(), c.lines > 0);
}

static std::string repeated(char c, std::size_t n)
{
    return std::string(n, c);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionBadInput,
    ::testing::Values(
        BadCase{"empty", "", SessionErrorNumber::BadFormat, 0, "The file is empty"},
        BadCase{"bom_only", "\xEF\xBB\xBF", SessionErrorNumber::BadFormat, 0, "The file is empty"},
        BadCase{"binary_nul", "\x00\x01\x02\x03"s, SessionErrorNumber::BadFormat, 0,
                "Line 1 holds a NUL byte; this is a binary file"},
        BadCase{"binary_text_like", "\x89PNG\x1a\xff\xd8", SessionErrorNumber::BadFormat, 0,
                "Line 1 is not text"},
        BadCase{"binary_after_header", "Option1\r\n1\r\n0\r\n/a,Yes,*.*,15\r\n\x7f\x00\x10"s,
                SessionErrorNumber::BadFormat, 4, "Line 5 holds a NUL byte"},
        BadCase{"only_lf", "Option1\n1\n0\n/a,Yes,*.*,15\n", SessionErrorNumber::BadFormat, 0,
                "Line 1 ends with a line feed (LF) alone; the lines of a session file end with CR LF."},
        BadCase{"only_cr", "Option1\r1\r0\r", SessionErrorNumber::BadFormat, 0,
                "Line 1 ends with a carriage return (CR) alone"},
        BadCase{"lf_later", "Option1\r\n1\r\n0\n", SessionErrorNumber::BadFormat, 2,
                "Line 3 ends with a line feed"},
        BadCase{"cr_at_end", "Option1\r\n1\r\n0\r", SessionErrorNumber::BadFormat, 2,
                "Line 3 ends with a carriage return"},
        BadCase{"line2_yes", "Option2\r\nyes\r\n0\r\n", SessionErrorNumber::NotANumber, 1,
                "Line 2: \"yes\" is not a number; this line holds the \"Protect Windows Folders\" option as "
                "1 (on) "
                "or 0 (off)."},
        BadCase{"line2_empty", "Option2\r\n\r\n0\r\n", SessionErrorNumber::NotANumber, 1,
                "Line 2: \"\" is not a number"},
        BadCase{"line2_decimal", "Option2\r\n1.0\r\n0\r\n", SessionErrorNumber::NotANumber, 1, "Line 2:"},
        BadCase{"line3_word", "Option2\r\n1\r\ntrue\r\n", SessionErrorNumber::NotANumber, 2,
                "Line 3: \"true\" is not a number; this line holds the \"Include Hidden Folders and Files\""},
        BadCase{"line2_overflow", "Option1\r\n70000\r\n0\r\n", SessionErrorNumber::Overflow, 1,
                "Line 2: 70000 is too large a number"},
        BadCase{"line2_many_digits", "Option1\r\n" + repeated('9', 5000) + "\r\n",
                SessionErrorNumber::Overflow, 1, "Line 2: 999"},
        BadCase{"line3_two", "Option1\r\n1\r\n2\r\n", SessionErrorNumber::RefusedValue, 2,
                "Line 3: 2 is not a value of this option"},
        BadCase{"line2_negative", "Option1\r\n-1\r\n0\r\n", SessionErrorNumber::RefusedValue, 1,
                "Line 2: -1 is not"},
        BadCase{"three_fields", "Option1\r\n1\r\n0\r\n/a,Yes,*.*,15\r\n/b,Yes,*.*\r\n/c,Yes,*.*,15\r\n",
                SessionErrorNumber::TooFewFields, 4,
                "Line 5: a search location needs four fields (folder, sub-folders, file types, mark) "
                "separated by "
                "\",\"; this line has 3."},
        BadCase{"one_field", "Option1\r\n1\r\n0\r\n/a\r\n", SessionErrorNumber::TooFewFields, 3,
                "Line 4: a search location needs four fields"},
        BadCase{"empty_location_line", "Option1\r\n1\r\n0\r\n\r\n", SessionErrorNumber::TooFewFields, 3,
                "Line 4 is empty: a search location needs four fields"},
        BadCase{"trailing_empty_line", "Option1\r\n1\r\n0\r\n/a,Yes,*.*,15\r\n\r\n",
                SessionErrorNumber::TooFewFields, 4, "Line 5 is empty"},
        BadCase{"mark_not_a_location_icon", "Option1\r\n1\r\n0\r\n/a,Yes,*.*,18\r\n",
                SessionErrorNumber::RefusedValue, 3,
                "Line 4: the mark \"18\" is none of 15 (searched), 16 (excluded) and 17 (reference)."},
        BadCase{"mark_missing", "Option1\r\n1\r\n0\r\n/a,Yes,*.*,\r\n", SessionErrorNumber::RefusedValue, 3,
                "Line 4: the mark \"\" is none of"},
        BadCase{"line_too_long",
                "Option1\r\n1\r\n0\r\n" + repeated('x', MaxSessionLineBytes + 1) + ",Yes,*.*,15\r\n",
                SessionErrorNumber::BadFormat, 3, "Line 4 is longer than 65536 bytes"},
        BadCase{"first_line_too_long", repeated('O', 10 * MaxSessionLineBytes), SessionErrorNumber::BadFormat,
                0, "Line 1 is longer than"},
        BadCase{"too_large", repeated('\n', MaxSessionFileBytes + 1), SessionErrorNumber::BadFormat, 0,
                "The file is too large for a session file"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(SessionReader, KeepsWhatWasReadBeforeTheBadLine)
{
    const SessionLoad load =
        parseSession("Option4\r\n0\r\n1\r\n/a,No,.mp3,16\r\n/b,Yes,*.*,15\r\n/broken\r\n/c,Yes,*.*,15\r\n");
    ASSERT_TRUE(load.error);
    EXPECT_EQ(load.linesRead, 5);
    expectSameRequest(load.request,
                      withOptions(Method::ZeroSize, false, true,
                                  {location("/a", "No", ".mp3", 16), location("/b", "Yes", "*.*", 15)}));
}

TEST(SessionReader, ShowsAHugeBadLineShortened)
{
    const SessionLoad load = parseSession("Option1\r\n" + repeated('y', 60000) + "\r\n");
    ASSERT_TRUE(load.error);
    EXPECT_LT(load.error->description.size(), 300);
    EXPECT_TRUE(load.error->description.contains(QStringLiteral("yyy...\" is not a number")));
}

TEST_F(SessionFileTest, MissingFileIsNotFoundWithoutError)
{
    for (const std::string& missing : {path("nothing.twh"), path("no-folder/nothing.twh"), ""s}) {
        SCOPED_TRACE(missing);
        const SessionLoad load = LoadSession(missing);
        EXPECT_FALSE(load.found);
        EXPECT_FALSE(load.error);
        EXPECT_FALSE(load.replacesWindow());
        EXPECT_EQ(load.path, missing);
    }
    // A path through a regular file, as if it were a folder.
    TempTree::writeFile(path("plain"), "x");
    EXPECT_FALSE(LoadSession(path("plain") + "/inside.twh").found);
}

TEST_F(SessionFileTest, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(path("fifo.twh").c_str(), 0600), 0);
    ASSERT_TRUE(QDir(m_tree.qroot()).mkdir("folder.twh"));
    const struct {
        std::string path;
        const char* text;
    } cases[] = {{path("fifo.twh"), "This is not a regular file."},
                 {path("folder.twh"), "This is a folder, not a session file."},
                 {"/dev/zero", "This is not a regular file."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const SessionLoad load = LoadSession(c.path);
        EXPECT_TRUE(load.found);
        ASSERT_TRUE(load.error);
        EXPECT_EQ(load.error->number, SessionErrorNumber::FileAccess);
        EXPECT_EQ(load.error->description, QString::fromUtf8(c.text));
        EXPECT_FALSE(load.replacesWindow());
        EXPECT_EQ(load.path, c.path);
    }
}

TEST_F(SessionFileTest, RefusesAHugeFileWithoutReadingIt)
{
    const std::string file = path("huge.twh");
    TempTree::writeFile(file, "");
    ASSERT_EQ(::truncate(file.c_str(), 1LL << 32), 0); // sparse: 4 GiB that take no space
    const auto start = std::chrono::steady_clock::now();
    const SessionLoad load = LoadSession(file);
    ASSERT_TRUE(load.error);
    EXPECT_EQ(load.error->number, SessionErrorNumber::BadFormat);
    EXPECT_TRUE(
        load.error->description.startsWith("The file is too large for a session file (4294967296 bytes"));
    EXPECT_EQ(load.linesRead, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(SessionFileTest, ReadsASessionOfManyLocations)
{
    SearchRequest big;
    for (int i = 0; i < 20000; ++i)
        big.locations.push_back(
            location("/data/folder number " + std::to_string(i), "Yes", "*.*", 15 + i % 2));
    const std::string file = path("big.twh");
    ASSERT_FALSE(SaveSession(file, big));
    const SessionLoad load = LoadSession(file);
    ASSERT_FALSE(load.error);
    EXPECT_EQ(load.linesRead, 20003);
    expectSameRequest(load.request, big);
}

// What the format cannot hold is refused before anything is written.
TEST_F(SessionFileTest, RefusesWhatWouldNotReadBack)
{
    const std::string file = path("keep.twh");
    TempTree::writeFile(file, MusicSessionBytes);
    const struct {
        const char* name;
        SearchLocation location;
        const char* text;
    } cases[] = {
        {"line_feed_in_folder", location("/a\nb", "Yes", "*.*", 15), "its name holds a line break"},
        {"carriage_return_in_folder", location("/a\rb", "Yes", "*.*", 15), "its name holds a line break"},
        {"comma_in_types", location("/a", "Yes", ".mp3,.jpg", 15),
         "sub-folder or file-type field holds \",\""},
        {"line_too_long", location("/" + repeated('a', MaxSessionLineBytes), "Yes", "*.*", 15),
         "is too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SearchRequest r = musicRequest();
        r.locations.push_back(c.location);
        EXPECT_TRUE(checkSessionStorable(r));
        const auto error = SaveSession(file, r);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->description.startsWith(
            QStringLiteral("The session could not be saved to \"%1\": ").arg(QString::fromStdString(file))))
            << error->description.toStdString();
        EXPECT_TRUE(error->description.contains(QString::fromUtf8(c.text)))
            << error->description.toStdString();
        EXPECT_EQ(readAll(file), MusicSessionBytes);
    }
    EXPECT_EQ(entries(), QStringList{"keep.twh"});
}

TEST_F(SessionFileTest, FailedSaveNamesThePathAndTheReason)
{
    const std::string inMissingFolder = path("no-such-folder/s.twh");
    const auto missing = SaveSession(inMissingFolder, musicRequest());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->number, SessionErrorNumber::FileAccess);
    const QString prefix = QStringLiteral("The session could not be saved to \"%1\": ")
                               .arg(QString::fromStdString(inMissingFolder));
    EXPECT_TRUE(missing->description.startsWith(prefix)) << missing->description.toStdString();
    EXPECT_GT(missing->description.size(), prefix.size() + 3); // a reason follows

    ASSERT_TRUE(QDir(m_tree.qroot()).mkdir("folder.twh"));
    EXPECT_TRUE(SaveSession(path("folder.twh"), musicRequest()));
    EXPECT_TRUE(SaveSession("", musicRequest()));
    EXPECT_EQ(entries(), QStringList{"folder.twh"});
}

// A write that fails half-way (here: the file-size limit, as a full disk would) leaves the old
// session as it was and no temporary file behind.
TEST_F(SessionFileTest, FailedWriteLeavesTheOldFileUntouched)
{
    const std::string file = path("default.twh");
    TempTree::writeFile(file, MusicSessionBytes);
    SearchRequest big = musicRequest();
    for (int i = 0; i < 2000; ++i)
        big.locations.push_back(
            location("/data/a rather long folder name/" + std::to_string(i), "Yes", "*.*", 15));

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto error = SaveSession(file, big);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(error);
    EXPECT_TRUE(error->description.startsWith(
        QStringLiteral("The session could not be saved to \"%1\": ").arg(QString::fromStdString(file))));
    EXPECT_TRUE(error->description.endsWith(": File too large.")) << error->description.toStdString();
    EXPECT_EQ(readAll(file), MusicSessionBytes);
    EXPECT_EQ(entries(), QStringList{"default.twh"});

    ASSERT_FALSE(SaveSession(file, big)); // and without the limit it is written
    EXPECT_EQ(readAll(file), sessionText(big));
}

TEST_F(SessionFileTest, SaveReplacesTheFileAndKeepsALinkALink)
{
    const std::string target = path("real.twh");
    TempTree::writeFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.twh", path("link.twh").c_str()), 0);
    ASSERT_FALSE(SaveSession(path("link.twh"), musicRequest()));
    EXPECT_EQ(readAll(target), MusicSessionBytes);
    struct stat st {};
    ASSERT_EQ(::lstat(path("link.twh").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A session saved onto what is not a regular file never replaces it: a FIFO without a reader
// is refused at once, a device is written through, and a folder whose name is not UTF-8 is
// written into by its bytes.
TEST_F(SessionFileTest, SaveNeverReplacesAFifoAndTakesThePathsBytes)
{
    const std::string fifo = path("pipe.twh");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto refused = SaveSession(fifo, musicRequest());
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->description.endsWith("It is a FIFO that no program is reading from."))
        << refused->description.toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(SaveSession("/dev/null", musicRequest()));

    const std::string folder = path("caf\xe9");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    EXPECT_FALSE(SaveSession(folder + "/s.twh", musicRequest()));
    EXPECT_EQ(readAll(folder + "/s.twh"), MusicSessionBytes);
}

// A reference location is stored with mark 17, reads back as one, and the reloaded session scans
// with it: its files are compared (and flagged), and a group wholly inside it is not shown.
TEST_F(SessionFileTest, ReferenceLocationSurvivesSaveAndReloadAndScans)
{
    const std::string root = path("tree") + "/";
    for (const char* folder : {"tree", "tree/ref", "tree/new"})
        ASSERT_EQ(::mkdir(path(folder).c_str(), 0700), 0);
    TempTree::writeFile(root + "ref/song.mp3", "same song");
    TempTree::writeFile(root + "new/song.mp3", "same song");
    TempTree::writeFile(root + "ref/a.txt", "only the reference");
    TempTree::writeFile(root + "ref/b.txt", "only the reference");

    SearchRequest request;
    request.options = {Method::ByteToByte, false, false};
    request.locations.push_back(location(root + "new", "Yes", "*.*", 15));
    request.locations.push_back(location(root + "ref", "Yes", "*.*", 17));
    const std::string file = path("reference.twh");
    ASSERT_FALSE(SaveSession(file, request));
    EXPECT_EQ(readAll(file),
              "Option1\r\n0\r\n0\r\n" + root + "new,Yes,*.*,15\r\n" + root + "ref,Yes,*.*,17\r\n");

    const SessionLoad load = LoadSession(file);
    ASSERT_FALSE(load.error) << load.error->description.toStdString();
    expectSameRequest(load.request, request);
    ASSERT_TRUE(load.request.locations[1].isReference());

    NullHost host;
    const ScanOutcome outcome = runScan(load.request, host);
    EXPECT_EQ(outcome.filesFound, 4);
    EXPECT_EQ(outcome.duplicateCount, 1);
    const ResultSet& set = outcome.results;
    ASSERT_EQ(set.rows.size(), 2u);
    for (const ResultRow& row : set.rows) {
        EXPECT_EQ(row.name, "song.mp3");
        EXPECT_EQ(row.reference, set.fullPath(row) == root + "ref/song.mp3");
    }
}
