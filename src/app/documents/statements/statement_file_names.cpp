/*
 * Builds the file names of statements, receipts and the combined print file from donor names,
 * funds, years and ids. foldedName() reduces a name to letters, digits, hyphens and underscores,
 * with Latin accents removed and other scripts kept; donorPart() and fundPart() cap the result and
 * supply a fallback when nothing usable is left. sharedNames() runs the same donorPart() over many
 * donors to find those whose names would come out alike.
 */
#include "documents/statements/statement_file_names.h"

#include "base/format/document_names.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace qf {
namespace {

// Latin letters that carry no combining accent, so the decomposition below
// leaves them whole; each is written as its usual plain spelling.
QString latinSpelling(char32_t c)
{
    // An empty result means the letter has no spelling here and foldedName() treats it like any
    // other character.
    switch (c) {
    case U'ß':
        return QStringLiteral("ss");
    case U'ẞ':
        return QStringLiteral("SS");
    case U'Æ':
        return QStringLiteral("AE");
    case U'æ':
        return QStringLiteral("ae");
    case U'Œ':
        return QStringLiteral("OE");
    case U'œ':
        return QStringLiteral("oe");
    case U'Ø':
        return QStringLiteral("O");
    case U'ø':
        return QStringLiteral("o");
    case U'Ł':
        return QStringLiteral("L");
    case U'ł':
        return QStringLiteral("l");
    case U'Đ':
    case U'Ð':
        return QStringLiteral("D");
    case U'đ':
    case U'ð':
        return QStringLiteral("d");
    case U'Þ':
        return QStringLiteral("Th");
    case U'þ':
        return QStringLiteral("th");
    case U'Ħ':
        return QStringLiteral("H");
    case U'ħ':
        return QStringLiteral("h");
    case U'ı':
        return QStringLiteral("i");
    case U'Ŀ':
        return QStringLiteral("L");
    case U'ŀ':
        return QStringLiteral("l");
    default:
        return {};
    }
}

bool isPathCharacter(char32_t c)
{
    return c == U'\\' || c == U'/' || c == U':' || c == U'*' || c == U'?' || c == U'"' || c == U'<' ||
           c == U'>' || c == U'|';
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// Tells a usable name from one of only hyphens and underscores, such as "-_-".
bool hasLetterOrDigit(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    for (const uint c : codePoints)
        if (QChar::isLetterOrNumber(c))
            return true;
    return false;
}

// Cut to the limits at a whole character (a letter with its marks), never
// leaving "…_" before the next "_".
QString capped(const QString &part)
{
    // The limits count differently: size() counts UTF-16 units, the other UTF-8 bytes, where a
    // plain Latin letter takes one and a Chinese character usually three.
    if (part.size() <= StatementFileNames::kNameLimit &&
        part.toUtf8().size() <= StatementFileNames::kNameBytes)
        return part;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, part);
    qsizetype end = 0;
    // Steps from one whole character to the next and remembers the last end that still fits both
    // limits; toNextBoundary() gives -1 after the end of the text, which stops the loop.
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        const QString head = part.left(next);
        if (head.size() > StatementFileNames::kNameLimit ||
            head.toUtf8().size() > StatementFileNames::kNameBytes)
            break;
        end = next;
    }
    QString cut = part.left(end);
    while (cut.size() > 1 && cut.endsWith(QLatin1Char('_')))
        cut.chop(1);
    return cut;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 128)
            return false;
    return true;
}

// "Général" folds to "General" and is kept, while a fund named in Chinese characters stays
// non-ASCII and becomes "Fund".
QString fundPart(const QString &fund)
{
    // A fund name that keeps nothing plain would read oddly: name it plainly.
    const QString folded = StatementFileNames::foldedName(fund);
    return !folded.isEmpty() && isAscii(folded) ? capped(folded) : QStringLiteral("Fund");
}

} // namespace

// Example: "José O'Neil" decomposes to an e followed by its accent; the e is kept, the accent
// dropped, the space becomes "_" and the apostrophe goes, giving "Jose_ONeil". The result is empty
// when no letter or digit is left.
QString StatementFileNames::foldedName(const QString &name)
{
    // Decomposed, an accented Latin letter is its base letter and its marks;
    // the marks after a base that was kept as ASCII are dropped.
    const QString decomposed = name.trimmed().normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    // Says whether a following mark belongs to a plain Latin letter and must go. Marks leave it
    // unchanged, so a letter with two accents loses both.
    bool afterAsciiLetter = false;
    // True after a space was written as "_", until put() adds something. Dropped punctuation
    // leaves it set, so "A & B" becomes "A_B".
    bool inSpace = false;
    const auto put = [&](const QString &text) {
        kept += text;
        inSpace = false;
    };
    const QList<uint> codePoints = decomposed.toUcs4();
    for (const uint point : codePoints) {
        const char32_t c = point;
        if (c < 128) {
            const QChar ch{char16_t(c)};
            if (ch.isSpace()) {
                if (!inSpace)
                    kept += QLatin1Char('_');
                inSpace = true;
                afterAsciiLetter = false;
            } else if (ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_')) {
                put(QString(ch));
                afterAsciiLetter = ch.isLetter();
            } else {
                afterAsciiLetter = false; // punctuation, path and shell characters go
            }
            continue;
        }
        if (isMark(c)) {
            // The Cyrillic й, for example, decomposes to и and a breve; the breve is kept here and
            // joined to its letter again by the normalization at the end. A mark with no letter
            // before it is dropped.
            if (!afterAsciiLetter && !kept.isEmpty() && !inSpace)
                put(QString::fromUcs4(&c, 1)); // a mark of another script is part of its letter
            continue;
        }
        afterAsciiLetter = false;
        if (const QString spelling = latinSpelling(c); !spelling.isEmpty()) {
            put(spelling);
            // Makes ǿ, which decomposes to ø and an accent, come out as a plain "o".
            afterAsciiLetter = true;
        } else if (QChar::isSpace(c)) {
            if (!inSpace)
                kept += QLatin1Char('_');
            inSpace = true;
        } else if (QChar::isLetterOrNumber(c) && !isPathCharacter(c)) {
            put(QString::fromUcs4(&c, 1));
        }
    }
    QString result = kept.normalized(QString::NormalizationForm_C);
    static const QRegularExpression underscores(QStringLiteral("_+"));
    // Underscores typed in the name can still meet one made from a space: "A_ B" gives "A__B" and
    // then "A_B".
    result.replace(underscores, QStringLiteral("_"));
    return hasLetterOrDigit(result) ? result : QString();
}

QString StatementFileNames::donorPart(const QString &donorName, qint64 donorId, Form form)
{
    if (donorName.trimmed().isEmpty())
        return QStringLiteral("Unnamed_Donor");
    const QString byId = donorId > 0 ? QStringLiteral("Donor_%1").arg(donorId) : QStringLiteral("Donor");
    if (form == Form::DonorId)
        return byId;
    const QString folded = foldedName(donorName);
    return folded.isEmpty() ? byId : capped(folded);
}

// "Ann Lee" for 2025 gives "Ann_Lee_Contribution_Statement_2025_Summary.pdf"; a fund goes between
// the year and the kind, and the statement number, if wanted, comes last.
QString StatementFileNames::statementFileName(const QString &donorName, qint64 donorId, int year,
                                              bool detailed, const QString &fund, bool numbered, Form form)
{
    QString name =
        donorPart(donorName, donorId, form) + QStringLiteral("_Contribution_Statement_%1_").arg(year);
    if (!fund.isEmpty())
        name += fundPart(fund) + QLatin1Char('_');
    name += detailed ? QStringLiteral("Detailed") : QStringLiteral("Summary");
    if (numbered)
        name += QLatin1Char('_') + statementNumber(year, donorId);
    return name + QStringLiteral(".pdf");
}

// The receipt number comes from the donation, the name part from the donor, so one donor's
// receipts differ by their number.
QString StatementFileNames::receiptFileName(const QString &donorName, qint64 donationId, qint64 donorId,
                                            Form form)
{
    return donorPart(donorName, donorId, form) + QStringLiteral("_Receipt_") + receiptNumber(donationId) +
           QStringLiteral(".pdf");
}

QString StatementFileNames::combinedFileName(int year, const QString &fund)
{
    QString name = QStringLiteral("Contribution_Statements_%1").arg(year);
    if (!fund.isEmpty())
        name += QLatin1Char('_') + fundPart(fund);
    return name + QStringLiteral(".pdf");
}

bool StatementFileNames::hasNonAscii(const QString &fileName)
{
    return !isAscii(fileName);
}

// Compares the finished name parts in lower case, since some file systems ignore case. With 1
// "José Diaz", 2 "jose diaz" and 3 "Ann Lee" the result is 1 and 2. Donors with blank names all
// share "Unnamed_Donor" and so are reported together.
QSet<qint64> StatementFileNames::sharedNames(const QHash<qint64, QString> &donorNames)
{
    QHash<QString, QList<qint64>> byPart;
    for (auto it = donorNames.cbegin(); it != donorNames.cend(); ++it)
        byPart[donorPart(it.value(), it.key()).toLower()].append(it.key());
    QSet<qint64> shared;
    for (const QList<qint64> &ids : std::as_const(byPart)) {
        if (ids.size() > 1)
            shared.unite(QSet<qint64>(ids.cbegin(), ids.cend()));
    }
    return shared;
}

} // namespace qf
