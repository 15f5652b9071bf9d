-- The backup password is never stored: only a salted slow hash of it
-- (crypto_pwhash_str), to check what is typed before a backup is encrypted
-- with it. No value: backups are not encrypted.
ALTER TABLE AppConfig ADD COLUMN BackupPasswordHash VARCHAR(255);
