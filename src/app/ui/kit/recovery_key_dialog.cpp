/*
 * Presents a key that the user has to acknowledge before the dialog will close. The checkbox is
 * the gate for both ways out: it enables Continue, which accepts, and reject() reads it before
 * letting Esc or a close request through. Copying and saving both work from the stored key and
 * report in the same status label, each message replacing the last. Neither of them ticks the box,
 * so the acknowledgement remains the user's own step.
 */
#include "ui/kit/recovery_key_dialog.h"

#include "base/platform/app_directories.h"
#include "base/platform/atomic_file.h"
#include "ui/kit/icon_tile.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace qf {

RecoveryKeyDialog::RecoveryKeyDialog(const QString &key, QWidget *parent)
    : QDialog(parent)
    , m_key(key)
    , m_saved(new QCheckBox(QStringLiteral("I have saved this key"), this))
    , m_copy(new QPushButton(Icons::icon(QStringLiteral("content_copy"), colors::textSecondary, 18),
                             QStringLiteral("Copy"), this))
    , m_save(new QPushButton(Icons::icon(QStringLiteral("download"), colors::textSecondary, 18),
                             QStringLiteral("Save to File…"), this))
    , m_continue(new QPushButton(QStringLiteral("Continue"), this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("recoveryKeyDialog"));
    setWindowTitle(QStringLiteral("Save Your Recovery Key"));
    setModal(true);
    // Only the acknowledgement closes it, not the title bar or Esc.
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);

    layout->addLayout(
        createDialogTitleRow(QStringLiteral("key"), QStringLiteral("Save Your Recovery Key"), this));

    auto *text = new QLabel(QStringLiteral("If a password is forgotten, this key lets you set a new one with "
                                           "“Forgot password?” when signing in. It is shown only this once: "
                                           "keep it somewhere safe, away from this computer."),
                            this);
    text->setWordWrap(true);
    // A wrapped label has no natural width of its own, so this one fixes the line length and lets
    // the height follow from the text.
    text->setFixedWidth(480);
    text->setProperty("role", QStringLiteral("subtitle"));
    layout->addWidget(text);

    auto *keyLabel = new QLabel(key, this);
    keyLabel->setObjectName(QStringLiteral("recoveryKeyText"));
    // Read aloud as the key itself, described as what it is.
    keyLabel->setAccessibleDescription(QStringLiteral("Recovery key"));
    keyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    keyLabel->setAlignment(Qt::AlignCenter);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // If the named family is not installed, the hint steers Qt to another monospaced font, so the
    // characters of the key keep an even width.
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(22);
    mono.setWeight(QFont::DemiBold);
    mono.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    keyLabel->setFont(mono);
    keyLabel->setMinimumHeight(64);
    // The selector names the label's object name, so the two must be changed together or the frame
    // and colours are lost. name() yields the #rrggbb form that style sheets read.
    keyLabel->setStyleSheet(
        QStringLiteral("QLabel#recoveryKeyText { background: %1; border: 1px dashed %2; "
                       "border-radius: 12px; color: %3; }")
            .arg(colors::accentSoft.name(), colors::accent.name(), colors::textPrimary.name()));
    layout->addWidget(keyLabel);

    auto *tools = new QHBoxLayout;
    m_copy->setObjectName(QStringLiteral("copyRecoveryKeyButton"));
    m_save->setObjectName(QStringLiteral("saveRecoveryKeyButton"));
    tools->addWidget(m_copy);
    tools->addWidget(m_save);
    m_status->setObjectName(QStringLiteral("recoveryKeyStatus"));
    m_status->setProperty("role", QStringLiteral("caption"));
    tools->addWidget(m_status, 1);
    layout->addLayout(tools);

    layout->addSpacing(4);
    auto *bottom = new QHBoxLayout;
    m_saved->setObjectName(QStringLiteral("recoveryKeySavedCheck"));
    bottom->addWidget(m_saved, 1);
    m_continue->setObjectName(QStringLiteral("recoveryKeyContinueButton"));
    m_continue->setProperty("variant", QStringLiteral("primary"));
    m_continue->setMinimumWidth(130);
    // Matches the checkbox, which starts unticked. toggled fires only on a change, so without this
    // line Continue would be usable until the box was first touched.
    m_continue->setEnabled(false);
    bottom->addWidget(m_continue);
    layout->addLayout(bottom);

    connect(m_saved, &QCheckBox::toggled, m_continue, &QPushButton::setEnabled);
    connect(m_continue, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_copy, &QPushButton::clicked, this, &RecoveryKeyDialog::copyKey);
    connect(m_save, &QPushButton::clicked, this, &RecoveryKeyDialog::chooseFileAndSave);
}

// Esc and a window close request both end up here, and while the box is unticked the call does
// nothing and the dialog stays open. Once it is ticked, Esc closes with Rejected although the key
// was acknowledged, so a caller must not read that result as "not saved".
void RecoveryKeyDialog::reject()
{
    if (m_saved->isChecked())
        QDialog::reject();
}

void RecoveryKeyDialog::copyKey()
{
    QApplication::clipboard()->setText(m_key);
    m_status->setText(QStringLiteral("Copied to the clipboard."));
}

void RecoveryKeyDialog::chooseFileAndSave()
{
    const QString suggested =
        QDir(appDirectories().documents).filePath(QStringLiteral("Quillmoor Finance Recovery Key.txt"));
    // An empty path means the file dialog was cancelled; nothing is written then and the status
    // keeps its earlier message.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Recovery Key"), suggested,
                                                      QStringLiteral("Text files (*.txt)"));
    if (!path.isEmpty())
        saveToFile(path);
}

// Takes the path as given, without asking the user, so it can also be called without the file
// dialog. A std::runtime_error from the write becomes a status message and false; an exception of
// another type passes on to the caller.
bool RecoveryKeyDialog::saveToFile(const QString &path)
{
    const QString content =
        QStringLiteral("Quillmoor Finance recovery key\n\n%1\n\nUse it in \"Forgot password?\" "
                       "on the sign-in screen to set a new password.\n")
            .arg(m_key);
    try {
        // The key is a secret: the file is readable by its owner only.
        AtomicFile::replace(path, content.toUtf8());
    } catch (const std::runtime_error &error) {
        m_status->setText(
            QStringLiteral("The key could not be saved: %1").arg(QString::fromUtf8(error.what())));
        return false;
    }
    m_status->setText(QStringLiteral("Saved to %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace qf
