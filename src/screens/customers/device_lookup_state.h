#pragma once

#include "unit.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

// The look-up of one device by its IMEI or serial number, typed in a search
// or scanned anywhere: what the shop knows of it, as the dialog shows it.
// Interface thread.
class DeviceLookupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool known READ known NOTIFY resultChanged)
    Q_PROPERTY(QString title READ title NOTIFY resultChanged)
    Q_PROPERTY(QStringList lines READ lines NOTIFY resultChanged)
    Q_PROPERTY(QStringList repairLines READ repairLines NOTIFY resultChanged)
    Q_PROPERTY(qint64 customerId READ customerId NOTIFY resultChanged)
    // The code as cleaned, and whether its unit is in stock (it may be sold).
    Q_PROPERTY(QString code READ code NOTIFY resultChanged)
    Q_PROPERTY(bool inStock READ inStock NOTIFY resultChanged)
    // The unit's product: {id, name, category, purchasePrice, sellingPrice}.
    Q_PROPERTY(QVariantMap product READ product NOTIFY resultChanged)
    // The sale's or the last repair's warranty still runs today.
    Q_PROPERTY(bool underWarranty READ underWarranty NOTIFY resultChanged)

public:
    explicit DeviceLookupState(QObject *parent = nullptr);

    bool known() const { return m_found.known(); }
    QString title() const { return m_title; }
    QStringList lines() const { return m_lines; }
    QStringList repairLines() const { return m_repairLines; }
    QString code() const { return m_found.code; }
    bool inStock() const { return m_found.unit && m_found.unit->state == Unit::State::InStock; }
    QVariantMap product() const;
    bool underWarranty() const { return m_found.underWarranty(); }
    qint64 customerId() const { return m_found.customer ? m_found.customer->id.value_or(0) : 0; }
    const DeviceLookup &found() const { return m_found; }

    static bool isImei(const QString &code);
    // Looks `code` up; finished() tells whether the shop knows it.
    Q_INVOKABLE void lookUp(const QString &code);
    QCoro::Task<bool> run(QString code);

signals:
    void resultChanged();
    void finished(bool known, const QString &failure);

private:
    void show();

    DeviceLookup m_found;
    QString m_title;
    QStringList m_lines;
    QStringList m_repairLines;
};

// For the views: whether a typed or scanned code reads as an IMEI (check
// digit and all), as DeviceCodes.isImei(text).
class DeviceCodes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool isImei(const QString &code) const { return DeviceLookupState::isImei(code); }
};
