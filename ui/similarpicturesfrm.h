// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/similarity.h"

#include <QDialog>

class QComboBox;

namespace twh {

// "Find Similar Pictures": how alike the pictures of a group must be, before the picture search
// runs over the search locations. Each setting's tool tip gives its distance in hash bits.
class SimilarPicturesFrm : public QDialog {
    Q_OBJECT
public:
    explicit SimilarPicturesFrm(Similarity initial, QWidget* parent = nullptr);
    Similarity similarity() const;
    QComboBox* similarityBox() const { return m_similarity; }

private:
    QComboBox* m_similarity = nullptr;
};

} // namespace twh
