-- One row per sale order line with its order's header, the party and the
-- booking salesman by name (English and Urdu), and the item. The party's
-- address is its Remarks; its cell and phone numbers come apart, for the
-- print to put together. Prints read it joined with the one CompanyInfo row.
CREATE VIEW VW_Orders AS
SELECT Orders.OrderID, Orders.OrderDate, Orders.OrderNo, Orders.SessionID, Orders.ReadOnly, Orders.Remarks,
       Orders.PartyID, Party.AccountTitle AS PartyName, Party.AccountTitleUrdu AS PartyNameUrdu,
       Party.Remarks AS PartyAddress, Party.CellNo AS PartyCellNo, Party.Phone AS PartyPhone,
       Orders.BookedByID, BookedBy.AccountTitle AS BookedByName, BookedBy.AccountTitleUrdu AS BookedByNameUrdu,
       BookedBy.CellNo AS BookedByCellNo,
       OrderDetails.OrderDetailID, OrderDetails.ItemID, Items.ItemCode, Items.ItemName, Items.ItemNameUrdu,
       Items.InUnit, OrderDetails.QTY AS Qty, OrderDetails.Rate, OrderDetails.Amount
FROM OrderDetails
INNER JOIN Orders ON Orders.OrderID = OrderDetails.OrderID
LEFT OUTER JOIN Accounts Party ON Party.AccountNo = Orders.PartyID
LEFT OUTER JOIN Accounts BookedBy ON BookedBy.AccountNo = Orders.BookedByID
LEFT OUTER JOIN Items ON Items.ItemID = OrderDetails.ItemID;
