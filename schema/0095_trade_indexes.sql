-- An item code typed into a document's entry line finds its item at every
-- key pressed: on 20,000 items each lookup read the whole table (0.7 ms on
-- SQLite), with this index a few pages.
CREATE INDEX IX_Items_ItemCode ON Items (ItemCode);
