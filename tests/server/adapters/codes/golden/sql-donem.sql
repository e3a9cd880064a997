SELECT Id, FirmaId FROM vtmaster.dbo.Donemler Where FirmaId = (Select Id From vtmaster.dbo.Firmalar Where Kodu = N'O''Neil') And Kodu = N'2024'
