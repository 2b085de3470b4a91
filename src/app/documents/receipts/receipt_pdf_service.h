#pragma once

#include "data/database/rows.h"
#include "documents/engine/pdf_document.h"
#include "documents/letterhead/organization_profile.h"

#include <QDate>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

namespace qf {

// What a receipt needs besides the gift: the letterhead, the footer text,
// the goods-or-services statement (the statement disclaimer) and every
// category's name (inactive ones too).
struct ReceiptResources {
    OrganizationProfile organization;
    QString footer;
    QString disclaimer;
    QHash<qint64, QString> categories;
    bool mailingAddress = true; // the window-envelope address block (printMailingAddress)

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
    // A single gift from this amount up needs a written acknowledgment
    // naming the church, the amount, the date and whether goods or services
    // were given for it before the donor may deduct it.
    static constexpr qint64 kAcknowledgedCents = 25000;

    static QFuture<QString> generateReceipt(const Donation &donation, const Donor &donor);
    static QFuture<QString> openReceipt(const Donation &donation, const Donor &donor);
    static QFuture<void> openReceiptsFolder();

    static QString fileName(const Donation &donation, const Donor &donor);
    static PdfDocument document(const Donation &donation, const Donor &donor,
                                const ReceiptResources &resources, const QDate &today);
    // Like statements, under the donor-id name where the file system refuses the letters.
    static QString writeReceipt(const Donation &donation, const Donor &donor,
                                const ReceiptResources &resources, const QString &folder);
    // "Grace Church received this gift of $300.00 on 3/5/2025."
    static QString acknowledgmentText(const Donation &donation, const ReceiptResources &resources);
    // The statement of goods or services: the receipt footer when it already
    // says it, else the statement disclaimer.
    static QString goodsOrServicesText(const ReceiptResources &resources);
};

} // namespace qf
