/*
 * Offers four warranty durations to QML as properties over a single WarrantyTerms value. Each
 * setter hands its field to one shared routine that compares, stores, signals and saves. The four
 * share one change signal, so a change to one makes bindings read the others again too.
 */
#pragma once

#include "unit.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

// The shop's warranty terms on the settings page: months by category (0 for
// none) and days after a completed repair. Read when made; each change is
// written at once. Interface thread.
class WarrantyTermsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int phonesMonths READ phonesMonths WRITE setPhonesMonths NOTIFY termsChanged)
    Q_PROPERTY(int accessoriesMonths READ accessoriesMonths WRITE setAccessoriesMonths NOTIFY termsChanged)
    Q_PROPERTY(int sparePartsMonths READ sparePartsMonths WRITE setSparePartsMonths NOTIFY termsChanged)
    Q_PROPERTY(int repairDays READ repairDays WRITE setRepairDays NOTIFY termsChanged)
    Q_PROPERTY(int maxMonths READ maxMonths CONSTANT)
    Q_PROPERTY(int maxDays READ maxDays CONSTANT)

public:
    explicit WarrantyTermsState(QObject *parent = nullptr);

    // Until the first load has finished, these getters return what a newly made WarrantyTerms
    // holds.
    int phonesMonths() const { return m_terms.phonesMonths; }
    int accessoriesMonths() const { return m_terms.accessoriesMonths; }
    int sparePartsMonths() const { return m_terms.sparePartsMonths; }
    int repairDays() const { return m_terms.repairDays; }
    int maxMonths() const { return WarrantyTerms::maxMonths; }
    int maxDays() const { return WarrantyTerms::maxDays; }
    void setPhonesMonths(int months) { change(&WarrantyTerms::phonesMonths, months); }
    void setAccessoriesMonths(int months) { change(&WarrantyTerms::accessoriesMonths, months); }
    void setSparePartsMonths(int months) { change(&WarrantyTerms::sparePartsMonths, months); }
    void setRepairDays(int days) { change(&WarrantyTerms::repairDays, days); }

    QCoro::Task<> load();
    QCoro::Task<> save();

signals:
    void termsChanged();

private:
    // The pointer to member picks the field: setRepairDays(14) over a held 7 sets
    // m_terms.repairDays to 14, then saves.
    void change(int WarrantyTerms::*field, int value);

    // Replaced whole by load(), altered one field at a time by change().
    WarrantyTerms m_terms;
};
