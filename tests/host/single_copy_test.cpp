// The program is a small host around the shared App library. Were the host
// to link one of the library's static layers as well, the process would hold
// two copies of that layer's statics (the platform-service registry among
// them), and whatever the host registered in its copy the library would never
// see. The built program must carry none of the layers' own definitions.

#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QStringList>

namespace qf {
namespace {

// Demangled names of the symbols a binary defines whose nm type is one of
// `types`, in the program's namespace but outside the host's own.
QSet<QString> definedSymbols(const QString &binary, const QString &types)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("--defined-only"), QStringLiteral("--demangle"), binary});
    EXPECT_TRUE(nm.waitForFinished(60'000)) << binary.toStdString();
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QSet<QString> symbols;
    const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // "<address> <type> <name>"; an archive also lists its members' names.
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() < 3 || parts.at(1).size() != 1 || !types.contains(parts.at(1)))
            continue;
        const QString name = parts.mid(2).join(QLatin1Char(' '));
        const bool ours = name.startsWith(QLatin1String("qf::")) ||
                          name.startsWith(QLatin1String("guard variable for qf::"));
        if (ours && !name.contains(QLatin1String("qf::host::")))
            symbols.insert(name);
    }
    return symbols;
}

TEST(HostProgram, CarriesNoCopyOfTheLibrarysLayers)
{
    // What a layer defines itself: its functions (T) and its statics (B/D/R,
    // b/d/r for those local to a file or function, u for those of inline
    // functions). Inline code from the headers is weak (W) in every binary
    // that uses it and holds no state, so it is left out. In the program a
    // hidden function shows as t.
    QSet<QString> layerDefinitions;
    const QStringList archives = QStringLiteral(QF_LAYER_LIBRARIES).split(QLatin1Char(':'));
    ASSERT_FALSE(archives.isEmpty());
    for (const QString &archive : archives)
        layerDefinitions.unite(definedSymbols(archive, QStringLiteral("TBDRbdru")));
    // The registry itself must be among them, or the check looks at nothing.
    ASSERT_TRUE(layerDefinitions.contains(QStringLiteral("qf::PlatformServices::instance()")));

    const QSet<QString> inHost = definedSymbols(QStringLiteral(QF_HOST_PROGRAM), QStringLiteral("TtBbDdRru"));
    ASSERT_FALSE(inHost.isEmpty()) << "the host uses the registry's inline interface";
    QStringList copied = QSet<QString>(inHost).intersect(layerDefinitions).values();
    copied.sort();
    EXPECT_TRUE(copied.isEmpty()) << "the host carries its own copy of: "
                                  << copied.mid(0, 10).join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace qf
