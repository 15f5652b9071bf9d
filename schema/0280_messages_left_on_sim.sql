-- Received messages stored in "In Box" that may still be on the modem's SIM.
-- A row is written in the transaction that stores the message and removed
-- once the modem confirms the message's delete. A later read of the SIM takes
-- a message that matches a row (the same SIM, index, sender, modem time and
-- text) as stored already: it is not stored again, its delete is tried again.
-- A different message at the same index is a new one. Kept apart from
-- ComRecords, which "Delete All SMS Data" drops and creates again.
CREATE TABLE ComLeftOnSim (
    SimNo VARCHAR(21) NOT NULL,
    SimIndex INTEGER NOT NULL,
    FromNo VARCHAR(21) NOT NULL,
    ModemTime VARCHAR(19) NOT NULL,
    Body VARCHAR(500) NOT NULL
);
CREATE INDEX IX_ComLeftOnSim_Sim ON ComLeftOnSim (SimNo, SimIndex);
