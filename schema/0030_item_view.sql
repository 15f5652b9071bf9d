-- The items with their group's type and their group, company and rack names,
-- as the item lookup lists, the item search window and the document screens
-- read them. An item without a group, company or rack keeps its row.
-- Made again, unchanged, by 0075_item_name_lengths.sql.
CREATE VIEW vw_Items AS
SELECT Items.ItemID, Items.ItemCode, Items.BarCode, Items.ItemName, Items.ItemNameUrdu, Items.InUnit,
       Items.PRate, Items.SRate, Items.ReOrder, Items.PRate2, Items.SRate2,
       Items.GroupID, Groups.GroupName, Groups.Type,
       Items.CompanyID, Company.CompanyName,
       Items.RackID, Rack.RackName,
       Items.Discontinue
FROM Items
LEFT OUTER JOIN Groups ON Groups.GroupID = Items.GroupID
LEFT OUTER JOIN Company ON Company.CompanyID = Items.CompanyID
LEFT OUTER JOIN Rack ON Rack.RackID = Items.RackID;
