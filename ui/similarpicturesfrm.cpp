// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/similarpicturesfrm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace twh {

SimilarPicturesFrm::SimilarPicturesFrm(Similarity initial, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SimilarPicturesFrm"));
    setWindowTitle(tr("Find Similar Pictures"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(tr("Finds the same picture resized, recompressed or converted (JPEG, PNG, WebP, "
                               "TIFF) in the search locations. Similar pictures are not copies: look at each "
                               "group before you remove anything."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    m_similarity = new QComboBox(this);
    m_similarity->setObjectName(QStringLiteral("Similarity"));
    const std::pair<Similarity, QString> levels[] = {{Similarity::VeryHigh, tr("Very high")},
                                                     {Similarity::High, tr("High")},
                                                     {Similarity::Medium, tr("Medium")},
                                                     {Similarity::Low, tr("Low")}};
    for (const auto& [level, name] : levels) {
        m_similarity->addItem(name, static_cast<int>(level));
        m_similarity->setItemData(m_similarity->count() - 1,
                                  tr("Pictures whose hashes differ in at most %1 of 64 bits from the group's "
                                     "largest picture, and the hashes of their middles in at most %2")
                                      .arg(maxDistance(level))
                                      .arg(maxCentreDistance(level)),
                                  Qt::ToolTipRole);
        if (level == initial)
            m_similarity->setCurrentIndex(m_similarity->count() - 1);
    }
    form->addRow(tr("&Similarity:"), m_similarity);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

Similarity SimilarPicturesFrm::similarity() const
{
    return static_cast<Similarity>(m_similarity->currentData().toInt());
}

} // namespace twh
