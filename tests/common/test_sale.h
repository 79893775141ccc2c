#pragma once

#include "moment.h"
#include "sale.h"

// One unit of the test part (product 1) sold at `date`; a sale for a repair
// makes no profit.
inline Sale testSale(double purchase, double selling, const Moment &date, bool forRepair = false)
{
    Sale sale;
    sale.productId = 1;
    sale.productName = QStringLiteral("Test part");
    sale.purchasePrice = purchase;
    sale.sellingPrice = selling;
    sale.profit = forRepair ? 0.0 : selling - purchase;
    sale.date = date;
    sale.isForRepair = forRepair;
    return sale;
}
