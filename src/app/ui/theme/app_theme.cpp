/*
 * Gives the whole application its look: embedded fonts, the Fusion style, a palette and one style
 * sheet. install applies these to the QApplication and adds an event filter that names the clear
 * buttons of line edits. Widgets that paint or size their own text call font(), which makes sure
 * the embedded faces are registered first. Palette and style sheet both draw on the constants in
 * app_colors.h, so a colour changed there reaches both, apart from a few shades written directly
 * into the sheet.
 */
#include "ui/theme/app_theme.h"

#include "ui/theme/app_colors.h"

#include <QApplication>
#include <QChildEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QResource>
#include <QStyleFactory>
#include <QToolButton>

namespace qf {
namespace {

// Gives the "#rrggbb" form that style sheets read, for example "#01ad81" for the accent. Any alpha
// value is dropped.
QString hex(const QColor &color)
{
    return color.name(QColor::HexRgb);
}

// Registers a font straight from the resource's memory, which lives as long as
// the program: reading it through QFile would copy every face first.
bool addEmbeddedFont(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return false;
    // fromRawData copies nothing and merely points at the resource's bytes, which works only when
    // they are stored uncompressed. A compressed resource has to be unpacked into an array of its
    // own.
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                          static_cast<qsizetype>(resource.size()))
                                : resource.uncompressedData();
    // Qt returns an id from 0 upwards, or -1 when it can't read the font.
    return QFontDatabase::addApplicationFontFromData(data) >= 0;
}

} // namespace

// The static's initialiser runs on the first call alone, so font() can call this each time at
// little cost. A face that failed to load is not tried again. QFontDatabase needs the application
// object, so neither this nor font() may be used before it exists.
void AppTheme::loadFonts()
{
    static const bool loaded = [] {
        // Qt draws the face registered last for a family and style, and lists
        // the system's fonts lazily, after ours. Listing them first lets the
        // embedded faces win where the same families are installed (a system
        // copy may be another version, or a WOFF2 that is slow to decode).
        QFontDatabase::families();
        const char *const files[] = {":/fonts/Inter-Regular.otf", ":/fonts/Inter-Medium.otf",
                                     ":/fonts/Inter-SemiBold.otf", ":/fonts/Inter-Bold.otf",
                                     ":/fonts/MaterialIcons-Regular.ttf"};
        bool all = true;
        // The call stands to the left of &&, so one face that fails does not keep the rest from
        // being registered. With the operands swapped, the loop would skip every face after the
        // first failure.
        for (const char *file : files)
            all = addEmbeddedFont(QString::fromLatin1(file)) && all;
        return all;
    }();
    // The variable exists to run the lambda once; its value is not read.
    Q_UNUSED(loaded);
}

// Registers the faces before naming the family, so a widget may ask for a font even before install
// has run. The size is in pixels, like the font sizes in the style sheet, and must be above zero.
QFont AppTheme::font(int pixelSize, QFont::Weight weight)
{
    loadFonts();
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

namespace {

// Qt's clear button inside a line edit (setClearButtonEnabled) has no text,
// so a screen reader would announce a nameless button beside every search
// field. It is named when the line edit makes it.
class ClearButtonNamer final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed on the application, this sees the events of other objects too, so the cheap test
    // of the event type comes first.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ChildPolished reaches the parent once the child is fully built. At ChildAdded the child
        // may still be under construction, and the cast to QToolButton could fail.
        if (event->type() == QEvent::ChildPolished && qobject_cast<QLineEdit *>(watched)) {
            auto *button = qobject_cast<QToolButton *>(static_cast<QChildEvent *>(event)->child());
            // A button that already has a name keeps it.
            if (button && button->accessibleName().isEmpty())
                button->setAccessibleName(QStringLiteral("Clear"));
        }
        // Returning true would swallow the event for its receiver; the filter only looks on.
        return false;
    }
};

} // namespace

// Meant to run once the QApplication exists. A repeated call applies the look again but adds no
// second event filter.
void AppTheme::install(QApplication &app)
{
    // The object name marks the filter as present, so it must stay the same as the one set below.
    // Searching direct children is enough, because the filter is made with the application as its
    // parent.
    if (!app.findChild<QObject *>(QStringLiteral("clearButtonNamer"), Qt::FindDirectChildrenOnly)) {
        auto *namer = new ClearButtonNamer(&app);
        namer->setObjectName(QStringLiteral("clearButtonNamer"));
        app.installEventFilter(namer);
    }
    loadFonts();
    // A default-constructed QLocale now follows US English, whatever the system is set to. QLocale
    // objects made earlier keep their own locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // create() returns null when the style is not available, and the current style then stays.
    // Otherwise the application takes ownership.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);

    QPalette palette;
    palette.setColor(QPalette::Window, colors::pageBackground);
    palette.setColor(QPalette::WindowText, colors::textPrimary);
    palette.setColor(QPalette::Base, colors::surface);
    palette.setColor(QPalette::AlternateBase, colors::pageBackground);
    palette.setColor(QPalette::Text, colors::textPrimary);
    palette.setColor(QPalette::PlaceholderText, colors::textMuted);
    palette.setColor(QPalette::Button, colors::surface);
    palette.setColor(QPalette::ButtonText, colors::textPrimary);
    palette.setColor(QPalette::Highlight, colors::accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, colors::textPrimary);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Link, colors::accent);
    // The calls above name no group and so set the disabled colours as well; these three must come
    // after them or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, colors::textMuted);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colors::textMuted);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colors::textMuted);
    app.setPalette(palette);

    app.setFont(font(14));
    // Where a rule of the sheet matches a widget, it takes precedence over the palette set above.
    app.setStyleSheet(styleSheet());
}

// Fills a template whose @names stand for palette colours. Selectors such as [variant="primary"]
// are matched when a widget is polished, so a property changed later needs the widget polished
// again to show. In qf--AppDropdown the two dashes are the style sheet spelling of "::" in a C++
// class name.
QString AppTheme::styleSheet()
{
    // One sheet for the whole program; widgets pick variants through the
    // "variant" property instead of carrying their own style sheets.
    QString sheet = QStringLiteral(R"(
QMainWindow { background: @page; }
QDialog { background: @surface; }
QLabel { background: transparent; }
QLabel[role="title"] { font-size: 24px; font-weight: 700; }
QLabel[role="subtitle"] { color: @secondary; font-size: 14px; }
QLabel[role="section"] { font-size: 16px; font-weight: 600; }
QLabel[role="caption"] { color: @secondary; font-size: 12px; }
QLabel[role="muted"] { color: @muted; }

QPushButton {
    background: @surface; color: @text; border: 1px solid @border; border-radius: 10px;
    padding: 9px 16px; font-weight: 500; min-height: 20px;
}
QPushButton:hover { background: @page; border-color: #CBD5E1; }
QPushButton:pressed { background: @divider; }
QPushButton:focus { border-color: @accent; }
QPushButton:disabled { color: @muted; background: @page; border-color: @border; }
QPushButton[variant="primary"] { background: @accent; color: white; border: 1px solid @accent; }
QPushButton[variant="primary"]:hover { background: @accentDark; border-color: @accentDark; }
QPushButton[variant="primary"]:disabled { background: #A7E3D2; border-color: #A7E3D2; color: white; }
QPushButton[variant="danger"] { background: @error; color: white; border: 1px solid @error; }
QPushButton[variant="danger"]:hover { background: #B91C1C; border-color: #B91C1C; }
QPushButton[variant="ghost"] { background: transparent; border: 1px solid transparent; }
QPushButton[variant="ghost"]:hover { background: @divider; }

QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit {
    background: @surface; border: 1px solid @border; border-radius: 10px; padding: 9px 12px;
    min-height: 20px; selection-background-color: @accent;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QDateEdit:focus { border: 1px solid @accent; }
QLineEdit:disabled { background: @page; color: @muted; }

QComboBox {
    background: @surface; border: 1px solid @border; border-radius: 10px; padding: 9px 12px;
    min-height: 20px;
}
QComboBox:hover { border-color: #CBD5E1; }
QComboBox:focus, QComboBox:on { border-color: @accent; }
QComboBox::drop-down { border: none; width: 32px; }
qf--AppDropdown { padding-right: 36px; }
qf--AppDropdown[empty="true"] { color: @muted; background: @page; }
qf--AppDropdown::down-arrow { image: none; width: 0; height: 0; }
QComboBox QAbstractItemView {
    background: @surface; border: 1px solid @border; border-radius: 10px; padding: 4px;
    outline: 0; selection-background-color: @accentSoft; selection-color: @text;
}

QTableView {
    background: @surface; border: none; gridline-color: @divider; outline: 0;
    selection-background-color: @accentSoft; selection-color: @text;
}
QTableView::item { padding: 0 12px; border-bottom: 1px solid @divider; }
QHeaderView { background: @surface; border: none; }
QHeaderView::section {
    background: @page; color: @secondary; font-size: 12px; font-weight: 600; border: none;
    border-bottom: 1px solid @border; padding: 10px 12px;
}
QTableCornerButton::section { background: @page; border: none; }

QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: #CBD5E1; border-radius: 3px; min-height: 32px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:horizontal { background: #CBD5E1; border-radius: 3px; min-width: 32px; }
QScrollBar::handle:hover { background: @muted; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QMenu { background: @surface; border: 1px solid @border; border-radius: 10px; padding: 6px; }
QMenu::item { padding: 8px 16px; border-radius: 6px; }
QMenu::item:selected { background: @accentSoft; color: @text; }
QToolTip { background: @text; color: white; border: none; border-radius: 6px; padding: 6px 8px; }
QProgressBar { background: @divider; border: none; border-radius: 4px; height: 8px; text-align: center; }
QProgressBar::chunk { background: @accent; border-radius: 4px; }
)");
    // Order matters: a name that begins with another name has to come before it. If "@accent" were
    // replaced first, "@accentDark" would turn into "#01ad81Dark", which is no colour.
    const std::pair<const char *, QColor> tokens[] = {
        {"@accentDark", colors::accentDark},
        {"@accentSoft", colors::accentSoft},
        {"@accent", colors::accent},
        {"@page", colors::pageBackground},
        {"@surface", colors::surface},
        {"@border", colors::border},
        {"@divider", colors::divider},
        {"@text", colors::textPrimary},
        {"@secondary", colors::textSecondary},
        {"@muted", colors::textMuted},
        {"@error", colors::error},
    };
    // Replaces every occurrence in the sheet. A new @name in the template needs an entry in the
    // table, or it stays in the text unreplaced.
    for (const auto &[token, color] : tokens)
        sheet.replace(QLatin1String(token), hex(color));
    return sheet;
}

} // namespace qf
