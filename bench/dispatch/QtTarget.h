#pragma once
#include <QObject>
#include <QVariant>

// The Qt side of the comparison: a method taking the same three arguments as QVariants.
class QtTarget : public QObject {
    Q_OBJECT
public:
    double sum = 0;
    Q_INVOKABLE int moveTo(QVariant id, QVariant x, QVariant y)
    {
        sum += id.toInt() + x.toDouble() + y.toDouble();
        return id.toInt();
    }
};
