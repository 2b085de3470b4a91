/*
 * Handles the two actions of the settings page that reach outside its text fields: choosing a logo
 * and replacing the recovery key. A picked logo is only remembered as a path in m_chosenLogo and
 * previewed, so it takes effect with the next save. A new recovery key takes effect at once,
 * without the page being saved: it is hashed in the background, stored on the UI thread and then
 * shown.
 */
#include "ui/pages/settings/settings_page.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/domain/user_roles.h"
#include "base/platform/platform_services.h"
#include "data/activity/activity_log_service.h"
#include "data/security/recovery_key.h"
#include "data/session/current_user_session.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/base_card.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/recovery_key_dialog.h"
#include "ui/pages/settings/logo_file.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qf {
namespace {

const QString kModule = QStringLiteral("Settings");

} // namespace

void SettingsPage::pickLogo()
{
    FileChooserService *chooser = PlatformServices::instance().fileChooser();
    if (!chooser) {
        showMessage(QStringLiteral("Logo could not be selected: no file chooser is available."));
        return;
    }
    // The button is restored right after the chooser returns, before the first check of the path,
    // so none of the early returns below can leave it disabled.
    m_chooseLogo->setEnabled(false);
    m_chooseLogo->setText(QStringLiteral("Selecting..."));
    const QString path =
        chooser->chooseImageFile(this, QStringLiteral("Choose Logo"), LogoFile::chooserFilter());
    m_chooseLogo->setText(QStringLiteral("Choose Logo"));
    m_chooseLogo->setEnabled(true);
    // A cancelled chooser gives an empty path; an earlier choice and its preview then stay as they
    // were.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Canonical paths resolve links and "..", so /a/../b/logo.png and /b/logo.png count as the
    // same file. A saved logo that no longer exists has an empty canonical path and cannot match,
    // because the picked file is known to exist.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (m_savedLogo && QFileInfo(*m_savedLogo).canonicalFilePath() == canonical) {
        // The current logo again: nothing to copy.
        m_chosenLogo.reset();
        refreshPreview();
        return;
    }
    // A refused image leaves m_chosenLogo untouched, so the preview keeps showing what it showed
    // before.
    if (auto problem = LogoFile::problem(path)) {
        showMessage(*problem);
        return;
    }
    m_chosenLogo = path;
    refreshPreview();
    showMessage(QStringLiteral("Logo selected. Remember to save settings."));
}

std::optional<QString> SettingsPage::shownLogoPath() const
{
    return m_chosenLogo ? m_chosenLogo : m_savedLogo;
}

void SettingsPage::refreshPreview()
{
    const std::optional<QString> path = shownLogoPath();
    QImage image;
    // A missing, refused or undecodable file leaves the image null and falls through to the "No
    // logo" text instead of raising an error.
    if (path && QFileInfo(*path).isFile() && !LogoFile::problem(*path)) {
        QImageReader reader(*path);
        // Applies the orientation stored in the image's metadata; without it, photos from a phone
        // could appear sideways.
        reader.setAutoTransform(true);
        image = reader.read();
    }
    if (image.isNull()) {
        // The order matters: a QLabel holds either a pixmap or a text, and setting the pixmap
        // second would wipe the text.
        m_preview->setPixmap({});
        m_preview->setText(QStringLiteral("No logo"));
        m_preview->setAccessibleName(QStringLiteral("No logo"));
        return;
    }
    m_preview->setText({});
    // The image is fitted into 164 by 116 pixels, 16 less than the preview each way. A 1000 by 500
    // logo becomes 164 by 82; a smaller one is enlarged.
    m_preview->setPixmap(QPixmap::fromImage(image.scaled(kPreviewWidth - 16, kPreviewHeight - 16,
                                                         Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_preview->setAccessibleName(QStringLiteral("Church logo preview"));
}

void SettingsPage::createRecoveryKey()
{
    QuestionDialog question(QStringLiteral("Create a new recovery key?"),
                            QStringLiteral("The current recovery key will stop working. The new key is shown "
                                           "once: keep it somewhere safe."),
                            QStringLiteral("Create Key"), QuestionDialog::Tone::Warning, this);
    question.setObjectName(QStringLiteral("recoveryKeyQuestion"));
    if (question.exec() != QDialog::Accepted)
        return;
    m_recoveryKey->setEnabled(false);
    const QString key = RecoveryKey::generate();
    // Only the hash is stored; hashing is slow by design, so off the UI thread.
    // Once stored the key is shown, whatever becomes of its entry, and also
    // when the page has been left meanwhile: the old key no longer works.
    QPointer<SettingsPage> page(this);
    // The window is tracked apart from the page, so the dialog still has a parent when only the
    // page is gone.
    QPointer<QWidget> window(this->window());
    auto storeAndShow = [page, window, key](const QString &keyHash) {
        // The settings are read and written here, after the slow hash, so a
        // save of the page made meanwhile is kept.
        RecoveryKey::storeHash(keyHash);
        QWidget *parent = page ? static_cast<QWidget *>(page.data()) : window.data();
        // Created on the heap because open() returns at once; the dialog deletes itself when
        // closed.
        auto *dialog = new RecoveryKeyDialog(key, parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    };
    QFuture<void> stored =
        runInBackground([key] { return RecoveryKey::hash(key); }).then(uiContext(), std::move(storeAndShow));
    ActionStep::effect(
        this, std::move(stored),
        [](std::monostate) {
            return ActivityLogService::entry(QStringLiteral("Create Recovery Key"),
                                             QStringLiteral("A new recovery key was created."), kModule);
        },
        ActionOutcome<void>{QStringLiteral("The recovery key could not be created"),
                            [](std::monostate) { return QStringLiteral("A new recovery key was created."); },
                            [this](std::monostate) { m_recoveryKey->setEnabled(true); },
                            [this](const QString &) { m_recoveryKey->setEnabled(true); },
                            {}});
}

} // namespace qf
