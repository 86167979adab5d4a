// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop shell's decisions without a window: which service each action calls with which
// URL, when it falls back, and how paths become URLs. The real services are in tst_desktopshell.
#include "platform/desktopshell.h"
#include "platform/shellfile.h"
#include "tests/support/temptree.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <vector>

using namespace twh;
using twh::testing::TempTree;

namespace {

struct BusRecord {
    QString method;
    QStringList uris;
    bool operator==(const BusRecord&) const = default;
};

// A DesktopShell whose services record what they are asked and answer as scripted.
struct ScriptedShell {
    QList<QUrl> opened;
    bool openerWorks = true;
    QStringList asked;
    std::function<std::optional<bool>(const QString&)> handlerAnswer = [](const QString&) { return true; };
    std::vector<BusRecord> bus;
    bool fileManagerAnswers = true;
    std::vector<std::string> ownProperties;
    DesktopShell shell{DesktopShell::Services{
        [this](const QUrl& url) {
            opened << url;
            return openerWorks;
        },
        [this](const QString& method, const QStringList& uris, std::function<void(bool)> done) {
            bus.push_back({method, uris});
            done(fileManagerAnswers);
        },
        [this](const std::string& path) {
            ownProperties.push_back(path);
            return true;
        }}};

    ScriptedShell()
    {
        shell.setHandlerQuery([this](const QString& type) {
            asked << type;
            return handlerAnswer(type);
        });
    }
};

QString encoded(const std::string& path)
{
    return QString::fromLatin1(fileUrl(path).toEncoded());
}

struct UrlCase {
    const char* name;
    std::string path;
    QByteArray encoded;
};

class FileUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(FileUrl, KeepsTheBytes)
{
    const UrlCase& c = GetParam();
    const QUrl url = fileUrl(c.path);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.toEncoded(), c.encoded);
    EXPECT_EQ(url.scheme(), QStringLiteral("file"));
    EXPECT_EQ(QByteArray::fromPercentEncoding(url.toEncoded(QUrl::RemoveScheme).mid(2)).toStdString(),
              c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileUrl,
    ::testing::Values(UrlCase{"plain", "/a/b.txt", "file:///a/b.txt"},
                      UrlCase{"space", "/a b/c.txt", "file:///a%20b/c.txt"},
                      UrlCase{"notUtf8", "/p/caf\xe9.jpg", "file:///p/caf%E9.jpg"},
                      UrlCase{"utf8", "/p/caf\xc3\xa9.jpg", "file:///p/caf%C3%A9.jpg"},
                      // Would otherwise end the path and start a query or a fragment.
                      UrlCase{"queryAndFragment", "/p/a?b#c%d", "file:///p/a%3Fb%23c%25d"}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

TEST(ShellFile, ParentFolder)
{
    EXPECT_EQ(parentFolder("/a/b/c.txt"), "/a/b/");
    EXPECT_EQ(parentFolder("/c.txt"), "/");
    EXPECT_EQ(parentFolder("c.txt"), "");
}

TEST(ShellFile, PermissionsTextReadsLikeLs)
{
    const std::vector<std::pair<unsigned, QString>> cases = {
        {S_IFREG | 0644, QStringLiteral("-rw-r--r-- (0644)")},
        {S_IFREG | 04755, QStringLiteral("-rwsr-xr-x (4755)")},
        {S_IFREG | 02640, QStringLiteral("-rw-r-S--- (2640)")},
        {S_IFDIR | 01777, QStringLiteral("drwxrwxrwt (1777)")},
        {S_IFLNK | 0777, QStringLiteral("lrwxrwxrwx (0777)")},
    };
    for (const auto& [mode, text] : cases)
        EXPECT_EQ(permissionsText(mode), text) << std::oct << mode;
}

TEST(DesktopShell, OpenAsksForAProgramFirst)
{
    TempTree tree;
    const std::string text = tree.make("notes.c", "int main() { return 0; }\n");
    ScriptedShell s;

    // No program for the type nor for what it inherits from.
    s.handlerAnswer = [](const QString&) { return false; };
    EXPECT_EQ(s.shell.openFile(text), Shell::OpenResult::NoAssociation);
    EXPECT_TRUE(s.opened.isEmpty());
    EXPECT_EQ(s.asked.value(0), QStringLiteral("text/x-csrc"));
    EXPECT_TRUE(s.asked.contains(QStringLiteral("text/plain")));
    EXPECT_FALSE(s.asked.contains(QStringLiteral("application/octet-stream")));

    // A program for text/plain opens C source too.
    s.handlerAnswer = [](const QString& type) { return type == QLatin1String("text/plain"); };
    EXPECT_EQ(s.shell.openFile(text), Shell::OpenResult::Opened);
    EXPECT_EQ(s.opened, QList<QUrl>{fileUrl(text)});

    // When nobody can tell, the desktop gets the file.
    s.handlerAnswer = [](const QString&) { return std::nullopt; };
    EXPECT_EQ(s.shell.openFile(text), Shell::OpenResult::Opened);
    EXPECT_EQ(s.opened.size(), 2);

    // A launcher that fails, and a file that is not there.
    s.openerWorks = false;
    EXPECT_EQ(s.shell.openFile(text), Shell::OpenResult::Failed);
    EXPECT_EQ(s.shell.openFile(tree.path("gone.txt")), Shell::OpenResult::Failed);
}

TEST(DesktopShell, RevealAndPropertiesAskTheFileManagerThenFallBack)
{
    TempTree tree;
    const std::string file = tree.make("caf\xe9 1.txt", "x");
    const QStringList uris{encoded(file)};
    ScriptedShell s;

    EXPECT_TRUE(s.shell.revealFile(file));
    EXPECT_TRUE(s.shell.showProperties(file));
    EXPECT_EQ(s.bus, (std::vector<BusRecord>{{QStringLiteral("ShowItems"), uris},
                                             {QStringLiteral("ShowItemProperties"), uris}}));
    EXPECT_TRUE(s.opened.isEmpty());
    EXPECT_TRUE(s.ownProperties.empty());

    // No file manager: the folder opens, our own properties show.
    s.fileManagerAnswers = false;
    EXPECT_TRUE(s.shell.revealFile(file));
    EXPECT_TRUE(s.shell.showProperties(file));
    EXPECT_EQ(s.opened, QList<QUrl>{fileUrl(tree.root())});
    EXPECT_EQ(s.ownProperties, std::vector<std::string>{file});

    // Properties of a file that is gone show nothing and ask nobody; nor is a folder that is
    // gone shown.
    EXPECT_FALSE(s.shell.showProperties(tree.path("gone.txt")));
    EXPECT_FALSE(s.shell.revealFile(tree.path("gone/x.txt")));
    EXPECT_EQ(s.bus.size(), 4u);
}

TEST(DesktopShell, XdgMimeAnswersForTheTestsOwnFolders)
{
    // The test's own XDG folders (set by ctest) hold a program for a made-up type.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    if (config.isEmpty() || data.isEmpty())
        GTEST_SKIP() << "needs the test's own XDG_CONFIG_HOME and XDG_DATA_HOME";
    TempTree::makeFolder(data.toStdString() + "/applications");
    TempTree::writeFile(config.toStdString() + "/mimeapps.list",
                        "[Default Applications]\napplication/x-twinhound-test=twinhound-test.desktop\n");
    TempTree::writeFile(data.toStdString() + "/applications/twinhound-test.desktop",
                        "[Desktop Entry]\nType=Application\nName=Test\nExec=true "
                        "%f\nMimeType=application/x-twinhound-test;\n");
    const std::optional<bool> has =
        DesktopShell::xdgMimeHasDefault(QStringLiteral("application/x-twinhound-test"));
    if (!has)
        GTEST_SKIP() << "xdg-mime is not installed";
    EXPECT_TRUE(*has);
    // No program is associated with a type nobody has heard of.
    EXPECT_EQ(DesktopShell::xdgMimeHasDefault(QStringLiteral("application/x-twinhound-none")), false);
}

} // namespace
