#pragma once

// Reads a deposit's IIF file the way QuickBooks does: the three header lines,
// one TRNS line, its SPL lines and ENDTRNS, tab-separated, line feeds only,
// no control characters in a field. Layout faults are reported as test
// failures; the lines come back for the caller's own checks.

#include "base/domain/cents.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qf::test {

struct IifLine {
    QString kind;
    QStringList fields;
};

struct IifFile {
    QList<IifLine> lines;

    QList<IifLine> splits() const
    {
        QList<IifLine> result;
        for (const IifLine &line : lines)
            if (line.kind == QLatin1String("SPL"))
                result << line;
        return result;
    }
    IifLine transaction() const
    {
        for (const IifLine &line : lines)
            if (line.kind == QLatin1String("TRNS"))
                return line;
        return {};
    }
};

inline IifFile parseIif(const QByteArray &bytes)
{
    IifFile file;
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_FALSE(bytes.contains('\r'));
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    lines.removeLast(); // after the final line feed
    EXPECT_GE(lines.size(), 5);
    if (lines.size() < 5)
        return file;
    EXPECT_EQ(lines[0], QStringLiteral("!TRNS\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tDOCNUM\tMEMO"));
    EXPECT_EQ(lines[1], QStringLiteral("!SPL\tTRNSTYPE\tDATE\tACCNT\tAMOUNT\tMEMO"));
    EXPECT_EQ(lines[2], QStringLiteral("!ENDTRNS"));
    EXPECT_EQ(lines.last(), QStringLiteral("ENDTRNS"));
    for (qsizetype i = 3; i + 1 < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        IifLine line{fields.first(), fields};
        const bool transaction = i == 3;
        EXPECT_EQ(line.kind, transaction ? QStringLiteral("TRNS") : QStringLiteral("SPL"))
            << lines[i].toStdString();
        EXPECT_EQ(fields.size(), transaction ? 7 : 6) << lines[i].toStdString();
        EXPECT_EQ(fields.value(1), QStringLiteral("DEPOSIT"));
        for (const QString &field : fields)
            for (const QChar c : field)
                EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) ||
                             c.unicode() == 0x2028 || c.unicode() == 0x2029)
                    << "control character in " << lines[i].toStdString();
        file.lines << line;
    }
    return file;
}

// An IIF amount in cents; amounts are written with two decimals.
inline qint64 iifCents(const QString &amount)
{
    static const QRegularExpression form(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    EXPECT_TRUE(form.match(amount).hasMatch()) << amount.toStdString();
    return toCents(amount.toDouble());
}

} // namespace qf::test
