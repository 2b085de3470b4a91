#pragma once

#include <QFont>
#include <QString>

class QApplication;

namespace qf {

// The light theme every window of the program uses: Inter, the palette of
// app_colors.h and one application style sheet.
class AppTheme final
{
public:
    static constexpr const char *kFontFamily = "Inter";

    // Loads the embedded fonts and applies palette, font, locale and style
    // sheet to the application. Safe to call more than once.
    static void install(QApplication &app);
    // Loads Inter and Material Icons from the resources (once per process).
    static void loadFonts();

    static QString styleSheet();
    // Inter at a pixel size and weight; sizes in the design are points, taken
    // as device-independent pixels.
    static QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
};

} // namespace qf
