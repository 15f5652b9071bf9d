-- Items and the code-and-title lists that classify items and places.
-- Names are unique within their list whatever their letter case, and codes
-- are unique where the screens refuse a repeated code. References to these
-- keys are guarded by TableRelationships, not by foreign keys.

-- Item groups. The item-groups screen works on Type 1 only, and only there
-- are names and codes kept unique.
CREATE TABLE Groups (
    GroupID {{ID}},
    GroupCode INTEGER,
    GroupName VARCHAR(25),
    GroupNameUrdu VARCHAR(25),
    Discontinue SMALLINT NOT NULL DEFAULT 0,
    Type SMALLINT NOT NULL DEFAULT 1
);

CREATE UNIQUE INDEX UX_Groups_Code ON Groups (GroupCode) WHERE Type = 1;

CREATE UNIQUE INDEX UX_Groups_Name ON Groups (UPPER(GroupName)) WHERE Type = 1;

-- Brands whose items the business trades.
CREATE TABLE Company (
    CompanyID {{ID}},
    CompanyCode INTEGER,
    CompanyName VARCHAR(25),
    CompanyNameUrdu VARCHAR(25),
    Discontinue SMALLINT NOT NULL DEFAULT 0
);

CREATE UNIQUE INDEX UX_Company_Code ON Company (CompanyCode);

CREATE UNIQUE INDEX UX_Company_Name ON Company (UPPER(CompanyName));

CREATE TABLE Rack (
    RackID {{ID}},
    RackCode INTEGER,
    RackName VARCHAR(25),
    RackNameUrdu VARCHAR(25),
    Discontinue SMALLINT NOT NULL DEFAULT 0
);

CREATE UNIQUE INDEX UX_Rack_Code ON Rack (RackCode);

CREATE UNIQUE INDEX UX_Rack_Name ON Rack (UPPER(RackName));

-- Sales categories. Active = 1 takes a category out of the choosers, which
-- also offer only Type 0, the type a new category gets.
CREATE TABLE Combos (
    ComboID {{ID}},
    ComboCode INTEGER,
    ComboName VARCHAR(25),
    ComboNameUrdu VARCHAR(25),
    Active SMALLINT NOT NULL DEFAULT 0,
    Type SMALLINT NOT NULL DEFAULT 0
);

CREATE UNIQUE INDEX UX_Combos_Code ON Combos (ComboCode);

CREATE UNIQUE INDEX UX_Combos_Name ON Combos (UPPER(ComboName));

CREATE TABLE Region (
    RegionID {{ID}},
    RegionCode INTEGER,
    RegionName VARCHAR(25),
    RegionNameUrdu VARCHAR(25),
    Discontinue SMALLINT NOT NULL DEFAULT 0
);

CREATE UNIQUE INDEX UX_Region_Code ON Region (RegionCode);

CREATE UNIQUE INDEX UX_Region_Name ON Region (UPPER(RegionName));

-- Areas within a region. Codes count per region and are not checked, so an
-- area moved to another region may repeat a code there.
CREATE TABLE Area (
    AreaID {{ID}},
    AreaCode INTEGER,
    AreaName VARCHAR(30),
    AreaNameUrdu VARCHAR(50),
    RegionID INTEGER NOT NULL,
    Discontinue SMALLINT NOT NULL DEFAULT 0
);

CREATE UNIQUE INDEX UX_Area_Region_Name ON Area (RegionID, UPPER(AreaName));

-- Products. InUnit is the pack size in loose units, PRate and SRate the pack
-- rates, PRate2 and SRate2 the loose-unit rates. A barcode is unique among all
-- items, a name within its group. Codes are not checked.
CREATE TABLE Items (
    ItemID {{ID}},
    ItemCode INTEGER,
    BarCode VARCHAR(30),
    ItemName VARCHAR(30),
    ItemNameUrdu VARCHAR(25),
    InUnit {{MONEY}} NOT NULL DEFAULT 0,
    PRate {{MONEY}} NOT NULL DEFAULT 0,
    SRate {{MONEY}} NOT NULL DEFAULT 0,
    ReOrder {{MONEY}} NOT NULL DEFAULT 0,
    PRate2 {{MONEY}} NOT NULL DEFAULT 0,
    SRate2 {{MONEY}} NOT NULL DEFAULT 0,
    GroupID INTEGER,
    CompanyID INTEGER,
    RackID INTEGER,
    Discontinue SMALLINT NOT NULL DEFAULT 0
);

CREATE UNIQUE INDEX UX_Items_BarCode ON Items (BarCode);

CREATE UNIQUE INDEX UX_Items_Group_Name ON Items (GroupID, UPPER(ItemName));
