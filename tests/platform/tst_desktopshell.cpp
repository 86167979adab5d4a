// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/gui/desktopshell.h"
#include "platform/gui/propertiesdialog.h"
#include "platform/gui/shellfile.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QMimeType>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace twh;

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct BusRecord {
    QString method;
    QStringList uris;
};

} // namespace

class TstDesktopShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path().toStdString() + "/";
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanupTestCase() { std::filesystem::remove_all(m_dir.path().toStdString()); }

    void fileUrlKeepsBytes_data();
    void fileUrlKeepsBytes();
    void openAsksForAProgramFirst();
    void revealAndPropertiesFallBack();
    void realServicesAnswerWithoutADesktop();
    void xdgMimeFindsAnAssociation();
    void propertiesDialogShowsTheFile();
    void permissionsText_data();
    void permissionsText();

private:
    QTemporaryDir m_dir;
    std::string m_root;
};

void TstDesktopShell::fileUrlKeepsBytes_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << QByteArray("/a/b.txt") << QByteArray("file:///a/b.txt");
    QTest::newRow("space") << QByteArray("/a b/c.txt") << QByteArray("file:///a%20b/c.txt");
    QTest::newRow("not UTF-8") << QByteArray("/p/caf\xe9.jpg") << QByteArray("file:///p/caf%E9.jpg");
    QTest::newRow("UTF-8") << QByteArray("/p/caf\xc3\xa9.jpg") << QByteArray("file:///p/caf%C3%A9.jpg");
    // Would otherwise end the path and start a query or a fragment.
    QTest::newRow("query and fragment") << QByteArray("/p/a?b#c%d") << QByteArray("file:///p/a%3Fb%23c%25d");
}

void TstDesktopShell::fileUrlKeepsBytes()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, encoded);
    const QUrl url = fileUrl(path.toStdString());
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(), encoded);
    QCOMPARE(url.scheme(), QStringLiteral("file"));
    QCOMPARE(QByteArray::fromPercentEncoding(url.toEncoded(QUrl::RemoveScheme).mid(2)), path);
}

void TstDesktopShell::openAsksForAProgramFirst()
{
    const std::string text = m_root + "notes.c";
    writeFile(text, "int main() { return 0; }\n");
    DesktopShell shell;
    QList<QUrl> opened;
    QStringList asked;
    shell.setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });

    // No program for the type nor for what it inherits from.
    shell.setHandlerQuery([&](const QString& type) -> std::optional<bool> {
        asked << type;
        return false;
    });
    QCOMPARE(shell.openFile(text), Shell::OpenResult::NoAssociation);
    QVERIFY(opened.isEmpty());
    QCOMPARE(asked.value(0), QStringLiteral("text/x-csrc"));
    QVERIFY(asked.contains(QStringLiteral("text/plain")));
    QVERIFY(!asked.contains(QStringLiteral("application/octet-stream")));

    // A program for text/plain opens C source too.
    shell.setHandlerQuery([](const QString& type) -> std::optional<bool> { return type == "text/plain"; });
    QCOMPARE(shell.openFile(text), Shell::OpenResult::Opened);
    QCOMPARE(opened, QList<QUrl>{fileUrl(text)});

    // When nobody can tell, the desktop gets the file.
    shell.setHandlerQuery([](const QString&) -> std::optional<bool> { return std::nullopt; });
    QCOMPARE(shell.openFile(text), Shell::OpenResult::Opened);
    QCOMPARE(opened.size(), 2);

    // A launcher that fails, and a file that is not there.
    shell.setUrlOpener([](const QUrl&) { return false; });
    QCOMPARE(shell.openFile(text), Shell::OpenResult::Failed);
    QCOMPARE(shell.openFile(m_root + "gone.txt"), Shell::OpenResult::Failed);
}

void TstDesktopShell::revealAndPropertiesFallBack()
{
    const std::string file = m_root + "caf\xe9 1.txt";
    writeFile(file, "x");
    DesktopShell shell;
    QList<QUrl> opened;
    std::vector<BusRecord> bus;
    std::vector<std::string> ownProperties;
    bool answered = false;
    shell.setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    shell.setBusCall([&](const QString& method, const QStringList& uris, std::function<void(bool)> done) {
        bus.push_back({method, uris});
        done(answered);
    });
    shell.setPropertiesFallback([&](const std::string& path) {
        ownProperties.push_back(path);
        return true;
    });

    const QStringList uris{QString::fromLatin1(fileUrl(file).toEncoded())};
    answered = true;
    QVERIFY(shell.revealFile(file));
    QVERIFY(shell.showProperties(file));
    QCOMPARE(bus.size(), std::size_t(2));
    QCOMPARE(bus[0].method, QStringLiteral("ShowItems"));
    QCOMPARE(bus[1].method, QStringLiteral("ShowItemProperties"));
    QCOMPARE(bus[0].uris, uris);
    QCOMPARE(bus[1].uris, uris);
    QVERIFY(opened.isEmpty());
    QVERIFY(ownProperties.empty());

    // No file manager: the folder opens, our own properties show.
    answered = false;
    QVERIFY(shell.revealFile(file));
    QVERIFY(shell.showProperties(file));
    QCOMPARE(opened, QList<QUrl>{fileUrl(m_root)});
    QCOMPARE(ownProperties, std::vector<std::string>{file});

    // Properties of a file that is gone show nothing.
    QVERIFY(!shell.showProperties(m_root + "gone.txt"));
    QCOMPARE(bus.size(), std::size_t(4));
}

void TstDesktopShell::realServicesAnswerWithoutADesktop()
{
    // A bus address that leads nowhere: the call fails at once and the fallback runs.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QByteArray::fromStdString(m_root) + "no-bus");
    QElapsedTimer clock;
    clock.start();
    int answers = 0;
    bool answered = true;
    DesktopShell::fileManagerCall(QStringLiteral("ShowItems"), {QStringLiteral("file:///x")}, [&](bool ok) {
        ++answers;
        answered = ok;
    });
    QTRY_COMPARE(answers, 1);
    QVERIFY(!answered);

    // No program is associated with a type nobody has heard of.
    const std::optional<bool> none =
        DesktopShell::xdgMimeHasDefault(QStringLiteral("application/x-twinhound-none"));
    if (!none)
        QSKIP("xdg-mime is not installed");
    QVERIFY(!*none);
}

void TstDesktopShell::xdgMimeFindsAnAssociation()
{
    // The test's own XDG folders (set by ctest) hold a program for a made-up type.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    if (config.isEmpty() || data.isEmpty())
        QSKIP("needs the test's own XDG_CONFIG_HOME and XDG_DATA_HOME");
    std::filesystem::create_directories(data.toStdString() + "/applications");
    writeFile(config.toStdString() + "/mimeapps.list",
              "[Default Applications]\napplication/x-twinhound-test=twinhound-test.desktop\n");
    writeFile(data.toStdString() + "/applications/twinhound-test.desktop",
              "[Desktop Entry]\nType=Application\nName=Test\nExec=true "
              "%f\nMimeType=application/x-twinhound-test;\n");
    const std::optional<bool> has =
        DesktopShell::xdgMimeHasDefault(QStringLiteral("application/x-twinhound-test"));
    if (!has)
        QSKIP("xdg-mime is not installed");
    QVERIFY(*has);
}

void TstDesktopShell::propertiesDialogShowsTheFile()
{
    const std::string file = m_root + "report \xff.txt";
    writeFile(file, std::string(1536, 'a'));
    QCOMPARE(::chmod(file.c_str(), 0640), 0);
    PropertiesDialog dialog(file);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("report \uFFFD.txt Properties"));
    QCOMPARE(dialog.value("Name"), QStringLiteral("report \uFFFD.txt"));
    QCOMPARE(dialog.value("Folder"), QString::fromStdString(m_root));
    QCOMPARE(dialog.value("Kind"), QStringLiteral("File"));
    QVERIFY2(dialog.value("Type").endsWith(QStringLiteral("(text/plain)")), qPrintable(dialog.value("Type")));
    QVERIFY2(dialog.value("Size").endsWith(QStringLiteral("(1,536 bytes)")),
             qPrintable(dialog.value("Size")));
    QCOMPARE(dialog.value("Permissions"), QStringLiteral("-rw-r----- (0640)"));
    QVERIFY(dialog.value("Owner").contains(QString::number(::getuid())));
    QVERIFY(!dialog.value("Modified").isEmpty());

    // A FIFO is described by its name, never opened (that would block).
    const std::string fifo = m_root + "pipe.txt";
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    PropertiesDialog pipe(fifo);
    QCOMPARE(pipe.value("Kind"), QStringLiteral("Named pipe"));
    QCOMPARE(mimeTypeOfFile(fifo).name(), QStringLiteral("text/plain"));

    PropertiesDialog gone(m_root + "gone.txt");
    // The system's own text for the error, in the user's language.
    QCOMPARE(gone.value("Error"), QString::fromLocal8Bit(std::strerror(ENOENT)));
    QVERIFY(gone.value("Size").isEmpty());
}

void TstDesktopShell::permissionsText_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("file") << uint(S_IFREG | 0644) << QStringLiteral("-rw-r--r-- (0644)");
    QTest::newRow("setuid") << uint(S_IFREG | 04755) << QStringLiteral("-rwsr-xr-x (4755)");
    QTest::newRow("setgid, no x") << uint(S_IFREG | 02640) << QStringLiteral("-rw-r-S--- (2640)");
    QTest::newRow("sticky folder") << uint(S_IFDIR | 01777) << QStringLiteral("drwxrwxrwt (1777)");
    QTest::newRow("link") << uint(S_IFLNK | 0777) << QStringLiteral("lrwxrwxrwx (0777)");
}

void TstDesktopShell::permissionsText()
{
    QFETCH(uint, mode);
    QFETCH(QString, text);
    QCOMPARE(PropertiesDialog::permissionsText(mode), text);
}

QTEST_MAIN(TstDesktopShell)
#include "tst_desktopshell.moc"
