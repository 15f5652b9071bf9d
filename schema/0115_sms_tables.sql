-- The modem ports, the phone book, and the two tables the bulk composers read.
--
-- The first port in PortID order is the modem of the whole system: its SimNo
-- is the number every queued message is sent from, so it is no longer than
-- the queue's numbers. ComNo names the port: a number (COM1 is ttyS0), a
-- port name such as ttyUSB0, or the path of a device under /dev/.
CREATE TABLE Ports (
    PortID {{ID}},
    PortName VARCHAR(50),
    ComNo VARCHAR(100),
    SimNo VARCHAR(20),
    BuadRate INTEGER,
    AutoStartonStartup SMALLINT NOT NULL DEFAULT 0
);

-- GroupID is the index (0 to 14) of the contact's group in the group list.
CREATE TABLE PhoneBook (
    ID {{ID}},
    Name VARCHAR(30),
    CellNo VARCHAR(20),
    GroupID INTEGER
);
CREATE UNIQUE INDEX UX_PhoneBook_CellNo ON PhoneBook (CellNo);

-- Filled by the business (imported); the program only reads them. Created
-- empty so that the screens that read them work on a new database.
CREATE TABLE MobileSeries (
    City VARCHAR(50),
    Network VARCHAR(50),
    SeriesCode VARCHAR(20)
);
CREATE TABLE StudentsInfo (
    StudentID {{ID}},
    RollNo VARCHAR(20),
    StudentName VARCHAR(50),
    FatherName VARCHAR(50),
    CellNo VARCHAR(20),
    PhoneNo VARCHAR(20),
    SessionID INTEGER,
    CollegeID INTEGER,
    CourseID INTEGER,
    SectionID INTEGER
);
