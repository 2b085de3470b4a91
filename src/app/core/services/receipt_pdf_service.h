#pragma once

#include "core/documents/pdf_document.h"
#include "core/services/organization_profile.h"
#include "database/rows.h"

#include <QDate>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

namespace qf {

// What a receipt needs besides the gift: the letterhead, the footer text and
// every category's name (inactive ones too).
struct ReceiptResources {
    OrganizationProfile organization;
    QString footer;
    QHash<qint64, QString> categories;

    // Reads the settings file afresh; never fails (defaults for anything missing).
    static ReceiptResources load(const QList<Category> &categories);
};

// One-page receipts for single gifts, written into the Receipts folder (the
// same gift's receipt replaces the older file) and opened with the desktop's
// default application. The asynchronous operations build and write on a
// thread-pool thread; their futures fail with a text fit for the user.
class ReceiptPdfService final
{
public:
    static QFuture<QString> generateReceipt(const Donation &donation, const Donor &donor);
    static QFuture<QString> openReceipt(const Donation &donation, const Donor &donor);
    static QFuture<void> openReceiptsFolder();

    static QString fileName(const Donation &donation, const Donor &donor);
    static PdfDocument document(const Donation &donation, const Donor &donor,
                                const ReceiptResources &resources, const QDate &today);
    static QString writeReceipt(const Donation &donation, const Donor &donor,
                                const ReceiptResources &resources, const QString &folder);
};

} // namespace qf
