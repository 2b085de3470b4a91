// The Debian package as a volunteer gets it: made by cpack from this build,
// unpacked into a temporary root with dpkg -x, its desktop files validated by
// the desktop's own checkers, and the installed program started (offscreen,
// in an empty home) until its first page, the setup wizard, has painted.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace qf {
namespace {

// The exit code stays -1 unless the program ended normally, so a check for 0 also catches a failed
// start, a crash and a timeout.
struct ProcessRun {
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and returns its exit code with everything it printed. The default
// limit is 240'000 ms, four minutes, which leaves room for packing the build.
ProcessRun run(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
               int timeoutMs = 240'000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Errors and normal output are merged in the order they arrive, so a failed check can print a
    // single text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {-1, QStringLiteral("%1 did not start").arg(program)};
    if (!process.waitForFinished(timeoutMs)) {
        // After the kill, the second wait lets the process end before its remaining output is read
        // and the QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        return {-1,
                QStringLiteral("%1 timed out: %2").arg(program, QString::fromLocal8Bit(process.readAll()))};
    }
    // After a crash exitCode() has no meaning, so -1 is returned in its place.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromLocal8Bit(process.readAll())};
}

class PackageInstallTest : public ::testing::Test
{
protected:
    // Builds the package once for every test of this file.
    static void SetUpTestSuite()
    {
        // Held by pointer so that the folder can be removed in TearDownTestSuite and not at some
        // point during program exit.
        s_dir = new QTemporaryDir;
        const ProcessRun cpack =
            run(QStringLiteral("cpack"),
                {QStringLiteral("--config"), QStringLiteral(QF_BINARY_DIR "/CPackConfig.cmake"),
                 QStringLiteral("-B"), s_dir->filePath(QStringLiteral("package")),
                 // Quicker for a test; the real package keeps the default.
                 QStringLiteral("-D"), QStringLiteral("CPACK_DEBIAN_COMPRESSION_TYPE=none")});
        s_cpackOutput = cpack.output;
        const QStringList debs = QDir(s_dir->filePath(QStringLiteral("package")))
                                     .entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Exactly one package must come out. Otherwise s_deb stays empty and SetUp fails the test
        // with cpack's output.
        if (cpack.exitCode == 0 && debs.size() == 1)
            s_deb = s_dir->filePath(QStringLiteral("package/") + debs.first());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // An assertion here stops the test body from running without a package.
    void SetUp() override { ASSERT_FALSE(s_deb.isEmpty()) << s_cpackOutput.toStdString(); }

    static QString unpack()
    {
        const QString root = s_dir->filePath(QStringLiteral("root"));
        // The first call unpacks and later calls reuse the tree, so the file checks and the
        // program start look at the same installation.
        if (!QFileInfo::exists(root)) {
            const ProcessRun x = run(QStringLiteral("dpkg"), {QStringLiteral("-x"), s_deb, root});
            EXPECT_EQ(x.exitCode, 0) << x.output.toStdString();
        }
        return root;
    }

    static QTemporaryDir *s_dir;
    static QString s_deb;
    static QString s_cpackOutput;
};

QTemporaryDir *PackageInstallTest::s_dir = nullptr;
QString PackageInstallTest::s_deb;
QString PackageInstallTest::s_cpackOutput;

// One test: ctest starts every test in its own process, and packing this
// build is the slow part.
TEST_F(PackageInstallTest, PackageInstallsValidatesAndStarts)
{
    // The three traces of this test share one scope. A failure near the end therefore lists the
    // earlier ones too, and the last one added names the current part.
    SCOPED_TRACE("dependencies named from the libraries the program links");
    const ProcessRun fields =
        run(QStringLiteral("dpkg-deb"),
            {QStringLiteral("-f"), s_deb, QStringLiteral("Package"), QStringLiteral("Depends")});
    ASSERT_EQ(fields.exitCode, 0) << fields.output.toStdString();
    EXPECT_TRUE(fields.output.contains(QStringLiteral("Package: quillmoor-finance")))
        << fields.output.toStdString();
    // These are plain substring checks on the printed fields, so version limits after a name do
    // not matter.
    for (const char *library : {"libqt6widgets6", "libsqlite3-0", "libsodium23", "libcsv3", "qt6-qpa-plugins",
                                "fonts-urw-base35", "fonts-noto-core", "fonts-noto-cjk"})
        EXPECT_TRUE(fields.output.contains(QLatin1String(library)))
            << library << " in " << fields.output.toStdString();

    SCOPED_TRACE("desktop integration and no password");
    const QDir usr(unpack() + QStringLiteral("/usr"));
    for (const char *path : {"bin/quillmoor-finance", "lib/quillmoor-finance/libquillmoor_app.so",
                             "share/applications/org.quillmoor.Finance.desktop",
                             "share/metainfo/org.quillmoor.Finance.metainfo.xml",
                             "share/icons/hicolor/scalable/apps/quillmoor-finance.svg",
                             "share/icons/hicolor/48x48/apps/quillmoor-finance.png",
                             "share/icons/hicolor/256x256/apps/quillmoor-finance.png",
                             "share/quillmoor-finance/installation.json"})
        EXPECT_TRUE(QFileInfo::exists(usr.filePath(QLatin1String(path)))) << path;

    QFile settings(usr.filePath(QStringLiteral("share/quillmoor-finance/installation.json")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // Lower-casing first makes the check catch the word in any mix of capitals.
    EXPECT_FALSE(settings.readAll().toLower().contains("password"));

    const ProcessRun desktop =
        run(QStringLiteral("desktop-file-validate"),
            {usr.filePath(QStringLiteral("share/applications/org.quillmoor.Finance.desktop"))});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output.toStdString();
    // The validator can print hints and still exit with 0, so its output must be empty as well.
    EXPECT_TRUE(desktop.output.trimmed().isEmpty()) << desktop.output.toStdString();
    // With --no-net the check does not depend on a network connection.
    const ProcessRun appstream =
        run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"),
             usr.filePath(QStringLiteral("share/metainfo/org.quillmoor.Finance.metainfo.xml"))});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output.toStdString();

    SCOPED_TRACE("the installed program starts on the setup wizard");
    const QString root = unpack();
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over HOME. Left in place, they could send the program to the
    // data folders of whoever runs the test.
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The hook is loaded into the installed program from outside, so the package itself needs no
    // test code.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QF_FIRST_PAINT_HOOK));
    environment.insert(QStringLiteral("QF_FIRST_PAGE"), QStringLiteral("setupWizardPage"));
    // A sanitized test build preloads the hook ahead of the sanitizer runtime.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":verify_asan_link_order=0:detect_leaks=0"));

    // The program has to end by itself with 0 within 60 seconds. One that keeps running is killed
    // and reported as -1.
    const ProcessRun program =
        run(root + QStringLiteral("/usr/bin/quillmoor-finance"), {}, environment, 60'000);
    EXPECT_EQ(program.exitCode, 0) << program.output.toStdString();
    // It ran from the package: its data folder is in the new home.
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral(".local/share/Quillmoor Finance"))));
}

} // namespace
} // namespace qf
