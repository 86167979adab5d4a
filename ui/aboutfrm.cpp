// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/aboutfrm.h"

#include "ui/mainfrmimages.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace twh {

namespace {

QLabel* link(const QString& href, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), text.toHtmlEscaped()), parent);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

AboutFrm::AboutFrm(QWidget* parent, const QString& webPage, const QString& supportMail) : QDialog(parent)
{
    setWindowTitle(tr("About Twinhound"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(18, 18, 18, 18);

    auto* banner = new QLabel(this);
    banner->setPixmap(bannerPixmap(devicePixelRatioF()));
    banner->setAlignment(Qt::AlignCenter);
    layout->addWidget(banner);

    auto* name = new QLabel(QStringLiteral("Twinhound"), this);
    QFont big = name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);

    const QString version = QCoreApplication::applicationVersion();
    auto* about = new QLabel((version.isEmpty() ? QString() : tr("Version %1\n").arg(version)) +
                                 tr("Finds duplicate files and helps you get rid of them."),
                             this);
    about->setAlignment(Qt::AlignCenter);
    layout->addWidget(about);

    if (!webPage.isEmpty()) {
        m_webLink = link(webPage, webPage, this);
        layout->addWidget(m_webLink);
    }
    if (!supportMail.isEmpty()) {
        m_mailLink = link(QStringLiteral("mailto:") + supportMail, supportMail, this);
        layout->addWidget(m_mailLink);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutFrm::mousePressEvent(QMouseEvent* event)
{
    // Clicks on a link are the link's; anywhere else closes the window.
    QDialog::mousePressEvent(event);
    accept();
}

} // namespace twh
