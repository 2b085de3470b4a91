#pragma once

// Readers we did not write, used to check the documents we produce:
// poppler's pdftotext/pdfinfo/pdftoppm and openpyxl under the system Python.

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qf::test {

struct ProcessOutput {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ProcessOutput runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    ProcessOutput result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// pdftotext -layout, pages separated by form feeds.
inline ProcessOutput pdfToText(const QString &path)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

inline ProcessOutput pdfInfo(const QString &path)
{
    return runTool(QStringLiteral("pdfinfo"), {path});
}

// One page rendered by poppler's pdftoppm in grey levels; a null image when
// it fails.
inline QImage pdfPageImage(const QString &pdfPath, int page, int dpi)
{
    const QString prefix = pdfPath + QStringLiteral("-page");
    const ProcessOutput result =
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-gray"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                 QString::number(dpi), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), pdfPath, prefix});
    if (result.exitCode != 0)
        return {};
    return QImage(prefix + QStringLiteral(".pgm"));
}

inline int pdfPageCount(const QString &info)
{
    const QStringList lines = info.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Every cell of every sheet as openpyxl sees it: {"sheets": [name...],
// "rows": [[{"t": data_type, "v": value}...]...]} for the first sheet.
inline QJsonObject readXlsx(const QString &path)
{
    static const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
rows = []
for row in ws.iter_rows():
    rows.append([{"t": c.data_type, "v": c.value} for c in row])
print(json.dumps({"sheets": wb.sheetnames, "rows": rows, "maxRow": ws.max_row}))
)PY");
    const ProcessOutput result =
        runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    if (result.exitCode != 0)
        return QJsonObject{{QStringLiteral("error"), result.err}};
    return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

} // namespace qf::test
